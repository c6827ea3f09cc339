# Runs a validator (PROGRAM: the program and its options) on FILE; exits 77 (skipped) when the
# validator is not installed.
list(POP_FRONT PROGRAM name)
find_program(validator ${name})
if(NOT validator)
  message("${name} is not installed; skipped")
  cmake_language(EXIT 77)
endif()
execute_process(COMMAND ${validator} ${PROGRAM} ${FILE} RESULT_VARIABLE result
  OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name} refuses ${FILE}")
endif()
