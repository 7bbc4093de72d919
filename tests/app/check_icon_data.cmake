# Runs scripts/make_icons.py into a scratch tree and fails when what it writes differs from
# the committed files (app/icons_data.cpp and data/icons/), or when data/icons/ holds a
# file it no longer writes.
# Usage: cmake -DPYTHON=<python> -DSCRIPT=<make_icons.py> -DOUT=<scratch dir>
#              -DSOURCE=<source root> -P check_icon_data.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PYTHON} -B ${SCRIPT} --output-root ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_icons.py failed: ${status}")
endif()
file(GLOB_RECURSE written RELATIVE ${OUT} ${OUT}/*)
file(GLOB_RECURSE committed RELATIVE ${SOURCE} ${SOURCE}/data/icons/*)
list(APPEND committed app/icons_data.cpp)
list(SORT written)
list(SORT committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "make_icons.py writes ${written}; committed are ${committed}")
endif()
foreach(path IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${path} ${SOURCE}/${path}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${path} is out of date: run scripts/make_icons.py")
  endif()
endforeach()
