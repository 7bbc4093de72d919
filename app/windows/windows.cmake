# Vantorel.exe: a GUI-subsystem program with its version block, icons and manifest.
# The .ico files are drawn at build time by the scripts that draw every icon of the program.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VANTOREL_ICO_DIR ${CMAKE_CURRENT_BINARY_DIR}/windows)
add_custom_command(
  OUTPUT ${VANTOREL_ICO_DIR}/Vantorel.ico ${VANTOREL_ICO_DIR}/VantorelDoc.ico
  COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/scripts/make_ico.py ${VANTOREL_ICO_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make_ico.py ${PROJECT_SOURCE_DIR}/scripts/make_icons.py
  COMMENT "Writing the program's icons as .ico files")
add_custom_target(vantorel_ico DEPENDS ${VANTOREL_ICO_DIR}/Vantorel.ico)
# The resource script's version block and the manifest name the version.
configure_file(windows/Vantorel.rc.in ${VANTOREL_ICO_DIR}/Vantorel.rc @ONLY)
configure_file(windows/Vantorel.exe.manifest.in ${VANTOREL_ICO_DIR}/Vantorel.exe.manifest @ONLY)

add_executable(Vantorel WIN32 windows/main.cpp ${VANTOREL_ICO_DIR}/Vantorel.rc)
vantorel_program_code(Vantorel)
add_dependencies(Vantorel vantorel_ico)
set_source_files_properties(${VANTOREL_ICO_DIR}/Vantorel.rc PROPERTIES
  OBJECT_DEPENDS "${VANTOREL_ICO_DIR}/Vantorel.ico;${VANTOREL_ICO_DIR}/VantorelDoc.ico;${VANTOREL_ICO_DIR}/Vantorel.exe.manifest")
target_include_directories(Vantorel PRIVATE ${VANTOREL_ICO_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/windows)
# windres finds the .ico and manifest files through its include path.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${VANTOREL_ICO_DIR} -I${CMAKE_CURRENT_SOURCE_DIR}/windows -c 65001")
target_link_libraries(Vantorel PRIVATE vantorel_program vantorel_platform_win32)
# The mutex the setup program looks for (packaging/windows).
target_compile_definitions(Vantorel PRIVATE "VANTOREL_RUNNING_MARK=\"${VANTOREL_RUNNING_MARK}\"")
# Entry through main() in the GUI subsystem; the C++ runtime linked in, so the program
# needs no MinGW DLL beside it.
target_link_options(Vantorel PRIVATE -mwindows -static -static-libgcc -static-libstdc++)
install(TARGETS Vantorel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
