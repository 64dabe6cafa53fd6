# Runs one scenario and compares its transcript with the expected one.
# Variables: RUNNER (the scenario runner), SCENARIO (the .scn file), EXPECTED (the
# transcript file; a first line "# exit N" gives a non-zero exit status), CALLS (ON to run
# with --calls).
set(arguments ${SCENARIO})
if(CALLS)
  set(arguments --calls ${SCENARIO})
endif()

execute_process(COMMAND ${RUNNER} ${arguments}
                OUTPUT_VARIABLE actual RESULT_VARIABLE status ERROR_VARIABLE errors)
file(READ ${EXPECTED} expected)
set(expected_status 0)
if(expected MATCHES "^# exit ([0-9]+)\n")
  set(expected_status ${CMAKE_MATCH_1})
  string(REGEX REPLACE "^# exit [0-9]+\n" "" expected "${expected}")
endif()

get_filename_component(name ${EXPECTED} NAME)
if(NOT status EQUAL expected_status)
  message(FATAL_ERROR "${name}: exit status ${status}, expected ${expected_status}\n${errors}")
endif()
if(NOT actual STREQUAL expected)
  set(actual_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
  file(WRITE ${actual_file} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${actual_file})
  message(FATAL_ERROR "${name}: transcript differs")
endif()
