# Runs scripts/make_icons.py into a scratch tree and fails when its C++ output differs
# from the committed app/icons_data.cpp.
execute_process(COMMAND ${PYTHON} -B ${SCRIPT} --output-root ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_icons.py failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/app/icons_data.cpp ${COMMITTED}
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "app/icons_data.cpp is out of date: run scripts/make_icons.py")
endif()
