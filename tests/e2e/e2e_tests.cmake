# vantorel_e2e_tests(<prefix> TIMEOUT <s> [SANITIZE_MODULE <module>]
#                    [ENVIRONMENT <var=value>...] [LABELS <label>...])
# One CTest entry per test class of the test_*.py modules beside the caller,
# <prefix>.<module>.<class>, which runs `python3 test_<module>.py <class>`. The classes are
# listed when CMake runs, which it does again whenever a module changes. In the sanitizer
# tree only SANITIZE_MODULE's classes are registered (with the label sanitize).
function(vantorel_e2e_tests prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;SANITIZE_MODULE" "ENVIRONMENT;LABELS")
  file(GLOB modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${modules})
  execute_process(
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/e2e_harness/test_classes.py ${modules}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not list the test classes of ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 0 script)
    list(GET fields 1 class)
    get_filename_component(module ${script} NAME_WE)
    string(REGEX REPLACE "^test_" "" module ${module})
    set(labels ${arg_LABELS})
    if(module STREQUAL arg_SANITIZE_MODULE)
      list(APPEND labels sanitize)
    elseif(VANTOREL_SANITIZE)
      continue()
    endif()
    set(name ${prefix}.${module}.${class})
    add_test(NAME ${name} COMMAND /usr/bin/python3 ${script} ${class})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${arg_ENVIRONMENT}"
      TIMEOUT ${arg_TIMEOUT}
      LABELS "${labels}"
      SKIP_RETURN_CODE 77)
  endforeach()
endfunction()
