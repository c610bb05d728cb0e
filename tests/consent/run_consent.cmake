# Runs consent scripts on the real game binary, one after another on one data folder (each run a
# new launch), at a fixed --now, and checks what each run's ads log recorded line by line, what
# the settings file holds at the end, and that every screenshot was written.
#   cmake -DBIN=... -DWORK=... -DNOW=... -DSCRIPTS=a,b -DSOURCE=... -DEXPECTED=... [-DSETTINGS=regex,...]
#         [-DLOCALE=de_DE] [-DFILE_CHECK=file,regex] -P run_consent.cmake
# (lists are given with commas: a semicolon does not survive a test's command line)
include("${CMAKE_CURRENT_LIST_DIR}/../support/GameRun.cmake")
require_defined(BIN WORK NOW SCRIPTS SOURCE EXPECTED)
foreach(v SCRIPTS SETTINGS FILE_CHECK)
  if(DEFINED ${v})
    string(REPLACE "," ";" ${v} "${${v}}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")

set(env "")
if(DEFINED LOCALE AND LOCALE STREQUAL "C")
  set(env "${CMAKE_COMMAND}" -E env "LC_ALL=" "LANG=" "LC_TIME=C")
elseif(DEFINED LOCALE)
  # A locale of the test's own, compiled into the work folder, so the machine needs none installed.
  find_program(LOCALEDEF localedef)
  if(NOT LOCALEDEF)
    message(STATUS "SKIP: no localedef to make the ${LOCALE} locale")
    return()
  endif()
  file(MAKE_DIRECTORY "${WORK}/locale")
  execute_process(COMMAND "${LOCALEDEF}" -i "${LOCALE}" -f UTF-8 "${WORK}/locale/${LOCALE}.UTF-8"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT EXISTS "${WORK}/locale/${LOCALE}.UTF-8/LC_TIME")
    message(STATUS "SKIP: localedef could not make ${LOCALE}.UTF-8 (${rc})")
    return()
  endif()
  # NOTE: glibc keeps its own copy of LOCPATH, split into a list, for good: a leak check under the
  # sanitizers would report it against the game (as __argz_add_sep with GCC, argz_add_sep with clang).
  file(WRITE "${WORK}/lsan.supp" "leak:argz_add_sep\n")
  set(env "${CMAKE_COMMAND}" -E env "LOCPATH=${WORK}/locale" "LC_ALL=" "LC_TIME=${LOCALE}.UTF-8"
          "LSAN_OPTIONS=suppressions=${WORK}/lsan.supp")
endif()

foreach(name IN LISTS SCRIPTS)
  execute_process(COMMAND ${env} "${BIN}" --headless --data-dir "${WORK}/data" --script "${SOURCE}/${name}.script"
                          --now "${NOW}" --ads fill --ads-latency 0.5 --ads-log "${WORK}/${name}.jsonl"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the game ended with ${rc}\n${out}\n${err}")
  endif()
  if(EXISTS "${EXPECTED}/${name}.expected.jsonl")
    file(READ "${WORK}/${name}.jsonl" got)
    file(READ "${EXPECTED}/${name}.expected.jsonl" want)
    if(NOT got STREQUAL want)
      message(FATAL_ERROR "${name}: the ads log differs\n got:\n${got}\nwant:\n${want}")
    endif()
  endif()
  expect_screenshots(SCRIPT "${SOURCE}/${name}.script" WORK "${WORK}" LABEL "${name}")
endforeach()

if(DEFINED SETTINGS)
  file(READ "${WORK}/data/settings.json" stored)
  string(REGEX REPLACE "[ \t\r\n]" "" stored "${stored}")
  foreach(want IN LISTS SETTINGS)
    if(NOT stored MATCHES "${want}")
      message(FATAL_ERROR "settings.json does not match ${want}:\n${stored}")
    endif()
  endforeach()
endif()
if(DEFINED FILE_CHECK)
  list(GET FILE_CHECK 0 checked)
  list(GET FILE_CHECK 1 want)
  file(READ "${WORK}/${checked}" text)
  if(NOT text MATCHES "${want}")
    message(FATAL_ERROR "${checked} does not match ${want}:\n${text}")
  endif()
endif()
message(STATUS "Consent runs pass; screenshots in ${WORK}")
