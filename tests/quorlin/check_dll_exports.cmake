# Fails unless quorlin.dll exports exactly the twelve quorlin functions by name, loads
# nothing but KERNEL32 and the C runtime, and carries version 1.0.0.1 in its version record.
# Usage: cmake -DLIBRARY=<dll> -DOBJDUMP=<objdump> -DWINDRES=<windres> -DVERSION=<a.b.c.d>
#              -P check_dll_exports.cmake
include(${CMAKE_CURRENT_LIST_DIR}/quorlin_exports.cmake)

execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${LIBRARY}")
endif()

# The export names are the rows of the name pointer table: "\t[   0] quorMatrixInversefv".
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)*" table "${headers}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" rows "${table}")
set(names)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${row}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported names differ.\nexpected: ${expected}\nactual:   ${names}")
endif()
string(REGEX MATCH "Export Address Table -- Ordinal Base [0-9]+\n([^\n]+\n)*" addresses "${headers}")
string(REGEX MATCHALL "Export RVA" entries "${addresses}")
list(LENGTH entries exported)
if(NOT exported EQUAL 12)
  message(FATAL_ERROR "${exported} exports in the address table, expected 12 (no unnamed ones)")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
list(TRANSFORM imports REPLACE "DLL Name: " "")
list(TRANSFORM imports TOLOWER)
foreach(dll IN LISTS imports)
  if(NOT dll MATCHES "^(kernel32|msvcrt)\\.dll$")
    message(FATAL_ERROR "loads more than KERNEL32 and the C runtime: ${dll}")
  endif()
endforeach()

execute_process(COMMAND ${WINDRES} -J coff -O rc -i ${LIBRARY}
  OUTPUT_VARIABLE resources RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windres could not read the resources of ${LIBRARY}")
endif()
string(REPLACE "." ", " commas "${VERSION}")
foreach(line
    "FILEVERSION ${commas}" "PRODUCTVERSION ${commas}"
    "VALUE \"FileVersion\", \"${VERSION}\"" "VALUE \"ProductVersion\", \"${VERSION}\"")
  string(FIND "${resources}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "version record lacks `${line}`:\n${resources}")
  endif()
endforeach()
