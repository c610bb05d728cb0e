# The driver on the real game, with a log line standing in for a failure (--fail-on-log): it finds
# the run's way to that line, shrinks it, and the script it writes replays to the same failure. The
# line is the parental gate's question on a way out (more games, rating, a link of the privacy
# text): the way there is taps alone, while the way past it hangs on the question drawn.
#   cmake -DDRIVER=... -DBIN=... -DWORK=... -P run_shrink_game.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../support/GameRun.cmake")
require_defined(DRIVER BIN WORK)
file(REMOVE_RECURSE "${WORK}")
set(text "Grown-up gate asked")
execute_process(COMMAND "${DRIVER}" --game "${BIN}" --work "${WORK}" --seed 1 --events 2000 --shrink-seconds 240 --jobs 4
                        -- --fail-on-log "${text}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the driver ended with ${rc}, not 1\n${out}\n${err}")
endif()
file(STRINGS "${WORK}/monkey.script" all REGEX "^[^#]")
file(STRINGS "${WORK}/failing.script" kept REGEX "^[^#]")
list(LENGTH all n_all)
list(LENGTH kept n_kept)
if(n_kept EQUAL 0 OR NOT n_kept LESS n_all)
  message(FATAL_ERROR "${n_kept} of ${n_all} events kept\n${out}")
endif()
execute_process(COMMAND "${BIN}" --headless --data-dir "${WORK}/check" --script "${WORK}/failing.script" --invariants
                        --pictures "${WORK}/check-pictures"
                        --now 2026-03-15T10:30:00 --ads fill --ads-latency 0.5 --redraw never --fail-on-log "${text}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT err MATCHES "broken invariant log: [^\n]*${text}")
  message(FATAL_ERROR "the shrunk script ended with ${rc}\n${err}")
endif()
