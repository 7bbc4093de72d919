# Fails when the shared library holds a fused multiply-add or multiply-subtract
# instruction (x86 vfmadd…/vfnmsub…, aarch64 fmadd/fnmsub/fmla/fmls…): each product must be
# rounded before it is added.
# Usage: cmake -DLIBRARY=<path> -DOBJDUMP=<objdump> -P check_unfused.cmake
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${LIBRARY}
  OUTPUT_VARIABLE code RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${LIBRARY}")
endif()
if(NOT code MATCHES "\tret")
  message(FATAL_ERROR "no return instruction: is this the disassembly of ${LIBRARY}?\n${code}")
endif()
string(REGEX MATCHALL "[^\n]*\t(v?fn?m(add|sub)[a-z0-9]*|fml[as])[ \t][^\n]*" fused "${code}")
if(fused)
  list(JOIN fused "\n" lines)
  message(FATAL_ERROR "fused multiply-add instructions in ${LIBRARY}:\n${lines}")
endif()
