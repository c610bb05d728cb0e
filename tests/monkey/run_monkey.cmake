# A short monkey run of the real game from a fresh data folder: the invariants hold, the run
# reaches every screen, answers the age gate, saves and deletes magazines, opens the settings and
# gets past the parental gate;
# then its log, replayed as a script with the same checks, gives the same run: the same screens
# and milestones, byte for byte the same saved magazines and settings.
#   cmake -DBIN=... -DWORK=... [-DEVENTS=2000] [-DSEED=3] -P run_monkey.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../support/GameRun.cmake")
require_defined(BIN WORK)
if(NOT DEFINED EVENTS)
  set(EVENTS 2000)
endif()
# Seed 3: with today's screens (the settings with their language list) its 2000 events reach
# every screen and every milestone below.
if(NOT DEFINED SEED)
  set(SEED 3)
endif()
set(same_game --now 2026-03-15T10:30:00 --redraw never --pictures "${WORK}/pictures")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${BIN}" --headless --data-dir "${WORK}/run" --monkey ${SEED} --events ${EVENTS}
                        --monkey-log "${WORK}/monkey.script" ${same_game}
                RESULT_VARIABLE rc OUTPUT_VARIABLE run_out ERROR_VARIABLE run_err)
if(NOT rc EQUAL 0)
  string(REGEX MATCH "petalpress: [^\n]*" why "${run_err}")
  message(FATAL_ERROR "the monkey run ended with ${rc}: ${why}\n${run_out}")
endif()

foreach(scene Start Menu Chooser DressUp Stage Photo Cover Archive)
  if(NOT run_out MATCHES "\n  ${scene} +[1-9][0-9]*, ")
    message(FATAL_ERROR "the run never entered ${scene}:\n${run_out}")
  endif()
endforeach()
foreach(milestone "age gate: answered" "magazines: [1-9][0-9]* saved, [1-9][0-9]* deleted" "settings panel opened [1-9]"
                  "grown-up gate asked [1-9][0-9]* times, passed [1-9]")
  if(NOT run_out MATCHES "${milestone}")
    message(FATAL_ERROR "the run lacks '${milestone}':\n${run_out}")
  endif()
endforeach()

execute_process(COMMAND "${BIN}" --headless --data-dir "${WORK}/replay" --script "${WORK}/monkey.script" --invariants ${same_game}
                RESULT_VARIABLE rc OUTPUT_VARIABLE replay_out ERROR_VARIABLE replay_err)
if(NOT rc EQUAL 0)
  string(REGEX MATCH "petalpress: [^\n]*" why "${replay_err}")
  message(FATAL_ERROR "the replay ended with ${rc}: ${why}")
endif()
string(REGEX REPLACE "^monkey: [^\n]*\n" "" run_summary "${run_out}")
if(NOT replay_out STREQUAL run_summary)
  message(FATAL_ERROR "the replay went another way\n run:\n${run_summary}\nreplay:\n${replay_out}")
endif()
foreach(f Saves.json settings.json)
  set(a "")
  set(b "")
  if(EXISTS "${WORK}/run/${f}")
    file(READ "${WORK}/run/${f}" a)
  endif()
  if(EXISTS "${WORK}/replay/${f}")
    file(READ "${WORK}/replay/${f}" b)
  endif()
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${f} differs after the replay\n run:\n${a}\nreplay:\n${b}")
  endif()
endforeach()
