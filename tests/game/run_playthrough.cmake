# Plays the whole game on the real binary from a fresh data folder by taps alone, then checks the
# saved magazines byte for byte, the settings the game wrote, every ad request it made, and that
# every screenshot was written.
#   cmake -DBIN=... -DSCRIPT=... -DEXPECTED_DIR=... -DWORK=... -P run_playthrough.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../support/GameRun.cmake")
require_defined(BIN SCRIPT EXPECTED_DIR WORK)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(COMMAND "${BIN}" --headless --data-dir "${WORK}/data" --script "${SCRIPT}"
                        --now 2026-03-15T10:30:00 --ads fill --ads-latency 0.5 --ads-log "${WORK}/ads.jsonl"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${rc}\n${out}\n${err}")
endif()

foreach(pair "data/Saves.json;playthrough.saves.json" "ads.jsonl;playthrough.ads.jsonl")
  list(GET pair 0 got_file)
  list(GET pair 1 want_file)
  if(NOT EXISTS "${WORK}/${got_file}")
    message(FATAL_ERROR "no ${got_file} was written")
  endif()
  file(READ "${WORK}/${got_file}" got)
  file(READ "${EXPECTED_DIR}/${want_file}" want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${got_file} differs\n got:\n${got}\nwant:\n${want}")
  endif()
endforeach()

file(READ "${WORK}/data/settings.json" settings)
string(REGEX REPLACE "[ \t\r\n]" "" settings "${settings}")
foreach(key "\"Age\":{\"int\":35}" "\"AdsOn\":{\"int\":1}" "\"AdConsent\":{\"int\":1}")
  string(FIND "${settings}" "${key}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "settings.json lacks ${key}: ${settings}")
  endif()
endforeach()

expect_screenshots(SCRIPT "${SCRIPT}" WORK "${WORK}")
