# Runs a scenario that must fail: exit code 1, a "FILE:LINE: expected" line
# and a closing line with at least one failure. A crash or a pass fails.
execute_process(COMMAND ${BIN} --headless --scenario ${FILE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}\n${err}")
endif()
string(REGEX MATCH "${FILE}:[0-9]+: expected " hit "${out}")
if(NOT hit)
  message(FATAL_ERROR "no \"${FILE}:LINE: expected\" line in the output")
endif()
string(REGEX MATCH ": [0-9]+ passed, [1-9][0-9]* failed" closing "${out}")
if(NOT closing)
  message(FATAL_ERROR "no closing line with a failure")
endif()
