# Runs the magazine walk-through on the real game binary in a fresh data folder, then checks the
# saved magazines file byte for byte and that every screenshot was written.
#   cmake -DBIN=... -DSCRIPT=... -DEXPECTED=... -DWORK=... -P run_magazine.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../support/GameRun.cmake")
require_defined(BIN SCRIPT EXPECTED WORK)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(COMMAND "${BIN}" --headless --data-dir "${WORK}/data" --script "${SCRIPT}"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS "${WORK}/data/Saves.json")
  message(FATAL_ERROR "no Saves.json was written")
endif()
file(READ "${WORK}/data/Saves.json" got HEX)
file(READ "${EXPECTED}" want HEX)
if(NOT got STREQUAL want)
  file(READ "${WORK}/data/Saves.json" gotText)
  file(READ "${EXPECTED}" wantText)
  message(FATAL_ERROR "Saves.json differs\n got: ${gotText}\nwant: ${wantText}")
endif()
expect_screenshots(SCRIPT "${SCRIPT}" WORK "${WORK}" MIN_BYTES 1000)
message(STATUS "Saves.json matches; screenshots in ${WORK}")
