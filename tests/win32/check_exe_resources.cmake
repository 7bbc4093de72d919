# Checks what the system reads from Vantorel.exe itself: the version block 1.0.0.1 with the
# program's Japanese strings, both icons with the sizes Windows asks for at each display
# scale (16 and 32 px in 16 colours, 20, 24, 40, 48, 64 and 256 px in 32-bit colour), the
# manifest (common controls 6, per-monitor DPI awareness, long paths, UTF-8 code page), and the four
# quorlin functions imported from quorlin.dll.
# Usage: cmake -DPROGRAM=<exe> -DOBJDUMP=<objdump> -DWINDRES=<windres> -P check_exe_resources.cmake
execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -O rc OUTPUT_VARIABLE rc RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windres could not read the resources of ${PROGRAM}")
endif()
set(expected
  "FILEVERSION 1, 0, 0, 1"
  "PRODUCTVERSION 1, 0, 0, 1"
  "VALUE \"Translation\", 0x411, 1200"
  "VALUE \"FileVersion\", \"1, 0, 0, 1\""
  "VALUE \"OriginalFilename\", \"Vantorel.EXE\""
  # "Vantorel MFC ｱﾌﾟﾘｹｰｼｮﾝ" and "著作権 (C) 2026 quenlith", as windres writes UTF-16
  "VALUE \"FileDescription\", L\"Vantorel MFC \\xff71\\xff8c\\xff9f\\xff98\\xff79\\xff70\\xff7c\\xff6e\\xff9d\""
  "VALUE \"LegalCopyright\", L\"\\x8457\\x4f5c\\x6a29 (C) 2026 quenlith\""
  "1 24 /* RT_MANIFEST */"
  "Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0\"\""
  "<dpiAwareness>PerMonitorV2, PerMonitor</dpiAwareness>"
  "<longPathAware>true</longPathAware>"
  "<activeCodePage>UTF-8</activeCodePage>")
foreach(text IN LISTS expected)
  string(FIND "${rc}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} lacks: ${text}")
  endif()
endforeach()

# Each icon group's images as windres lists them: "width height colours pad", planes, bits
# (sizes in octal; 256 is written as 0).
set(wanted_images
  [["\020\020\020\000", 1, 4]] [["\024\024\000\000", 1, 32]] [["\030\030\000\000", 1, 32]]
  [["\040\040\020\000", 1, 4]] [["\050\050\000\000", 1, 32]] [["\060\060\000\000", 1, 32]]
  [["\100\100\000\000", 1, 32]] [["\000\000\000\000", 1, 32]])
foreach(icon 128 129)
  string(FIND "${rc}" "${icon} 14 /* RT_GROUP_ICON */" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} has no icon group ${icon}")
  endif()
  string(SUBSTRING "${rc}" ${start} -1 group)
  string(FIND "${group}" "\nEND" end)
  string(SUBSTRING "${group}" 0 ${end} group)
  string(REGEX MATCHALL "\"[^\"]*\", [0-9]+, [0-9]+" images "${group}")
  if(NOT images STREQUAL wanted_images)
    message(FATAL_ERROR "icon ${icon} holds ${images}; wanted ${wanted_images}")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE imports RESULT_VARIABLE status)
string(REGEX MATCH "DLL Name: quorlin.dll[^\n]*\n[^\n]*\n(([^\n]+\n)*)" block "${imports}")
string(REGEX MATCHALL "quor[A-Za-z0-9]+" functions "${CMAKE_MATCH_1}")
list(SORT functions)
set(wanted quorMatrixInversefv quorMatrixMultMMfv quorMatrixMultMV4fv quorVertexNormalize3fv)
if(NOT functions STREQUAL wanted)
  message(FATAL_ERROR "${PROGRAM} imports from quorlin.dll: ${functions}; wanted ${wanted}")
endif()
