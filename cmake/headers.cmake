# What each target shows of its headers, and what the program's code may not include.
#
# Headers are named as sources include them, from the project's root ("platform/wnd.h").
# The source tree itself is on the include path of no target but the tests (which look
# inside what they test): each target sees its own headers and the public headers of the
# targets it links, nothing else. So a file reaches a header only through the target that
# owns it, and the libraries a backend links privately (GTK, X11, GL, Win32) never reach the
# include path of what links the backend.

# vantorel_headers(<target> [PUBLIC <header or pattern>...] [PRIVATE <header or pattern>...])
# links the named headers (patterns are globbed from the project's root) into
# headers/<target>/public and headers/<target>/private of the build tree: the public folder
# is on the include path of the target and of everything that links it, the private one on
# the target's own only. A header named in both lists is public.
function(vantorel_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE")
  set(root ${Vantorel_BINARY_DIR}/headers/${target})
  file(REMOVE_RECURSE ${root})
  foreach(scope PUBLIC PRIVATE)
    set(headers)
    foreach(pattern IN LISTS arg_${scope})
      file(GLOB found CONFIGURE_DEPENDS RELATIVE ${Vantorel_SOURCE_DIR} ${Vantorel_SOURCE_DIR}/${pattern})
      if(NOT found)
        message(FATAL_ERROR "${target}: no header ${pattern}")
      endif()
      list(APPEND headers ${found})
    endforeach()
    if(scope STREQUAL "PUBLIC")
      set(public_headers ${headers})
    elseif(public_headers)
      list(REMOVE_ITEM headers ${public_headers})
    endif()
    if(NOT headers)
      continue()
    endif()
    string(TOLOWER ${scope} folder)
    foreach(header IN LISTS headers)
      get_filename_component(parent ${root}/${folder}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${Vantorel_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}/${folder}>)
  endforeach()
endfunction()

# The window system's headers that sit on the compiler's own search path (Xlib, GLX, EGL,
# Wayland, Win32), where leaving a library out of a target's links does not hide them. For
# the program's code each is replaced by a header that stops the compiler with the rule.
set(VANTOREL_REFUSED_HEADERS
  X11/Xlib.h X11/Xutil.h X11/Xatom.h GL/glx.h EGL/egl.h wayland-client.h wayland-egl.h windows.h)
set(VANTOREL_REFUSED_HEADERS_DIR ${Vantorel_BINARY_DIR}/headers/refused)
foreach(header IN LISTS VANTOREL_REFUSED_HEADERS)
  file(CONFIGURE OUTPUT ${VANTOREL_REFUSED_HEADERS_DIR}/${header} CONTENT
    "#error \"<${header}>: the program's code (app/, view/) reaches the window system only through platform/\"\n")
endforeach()

# vantorel_program_code(<target>): <target> is the program's own code (app/, view/): the
# refused headers come before the system's on its include path.
function(vantorel_program_code target)
  target_include_directories(${target} BEFORE PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:${VANTOREL_REFUSED_HEADERS_DIR}>)
endfunction()
