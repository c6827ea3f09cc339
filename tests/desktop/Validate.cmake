# Runs a validator (PROGRAM: the program and its options) on FILE; says it is skipped when the
# validator is not installed (CMake 3.25 has no exit code of its own for a script).
list(POP_FRONT PROGRAM name)
find_program(validator ${name})
if(NOT validator)
  message("${name} is not installed; skipped")
  return()
endif()
execute_process(COMMAND ${validator} ${PROGRAM} ${FILE} RESULT_VARIABLE result
  OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name} refuses ${FILE}")
endif()
