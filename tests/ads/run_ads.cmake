# Runs an ads script on the real game binary with --ads-log in a fresh data folder, then checks the
# log of what would have left the device line by line against the expected lines.
#   cmake -DBIN=... -DSCRIPT=... -DEXPECTED=... -DWORK=... [-DFILL=nofill] -P run_ads.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../support/GameRun.cmake")
require_defined(BIN SCRIPT EXPECTED WORK)
if(NOT DEFINED FILL)
  set(FILL fill)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(COMMAND "${BIN}" --headless --data-dir "${WORK}/data" --script "${SCRIPT}"
                        --ads "${FILL}" --ads-latency 0.5 --ads-log "${WORK}/ads.jsonl"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${rc}\n${out}\n${err}")
endif()
file(READ "${WORK}/ads.jsonl" got)
file(READ "${EXPECTED}" want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "the ads log differs\n got:\n${got}\nwant:\n${want}")
endif()
expect_screenshots(SCRIPT "${SCRIPT}" WORK "${WORK}")
message(STATUS "The ads log matches; screenshots in ${WORK}")
