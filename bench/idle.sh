#!/usr/bin/env bash
# What the game takes while nobody touches it, in a real 540 x 960 window under Xvfb.
#   bench/idle.sh [BUILD_DIR] [SECONDS] [RENDERER] [SCREENS...]
# For each screen (default: Stage Photo Cover Archive DressUp) the game opens its window on that
# screen and is left alone for IDLE_SETTLE seconds (default 15: past the moment the sound device
# moves to its large buffers, 10 s after the last effect); then, over SECONDS (default 10), its CPU
# time (every thread, from /proc) and the wake-ups of its main thread and of its audio thread
# (context switches) are read. The same again with --redraw always (every frame drawn and shown
# whole at 24 frames a second, as the game did before it slept) is the reference of the ratio.
# RENDERER is SDL's render driver (default software; opengl on a machine without a GPU is a
# software GL driver). Sound goes to SDL's dummy driver, which mixes as a real device would.
# Uses the X display BENCH_DISPLAY when set, else starts an Xvfb of its own on a free display and
# stops only that one (apt-get install xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${2:-10}"
renderer="${3:-software}"
shift $(( $# < 3 ? $# : 3 ))
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(Stage Photo Cover Archive DressUp)
settle="${IDLE_SETTLE:-15}"
game="$build/src/app/petalpress"
work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

display="${BENCH_DISPLAY:-}"
if [ -z "$display" ]; then
  command -v Xvfb > /dev/null || { echo "idle.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
  for n in $(shuf -i 100-199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "idle.sh: no free X display" >&2; exit 2; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb=$!
  sleep 1
fi

# Nanoseconds on a CPU of every thread alive, and which threads those are. A thread that came or went
# in between (a picture decoder, the audio thread of a device opened again) is missed by that sum:
# then the process's tick counts of /proc/PID/stat, which keep every thread's time but count in
# hundredths of a second, are read instead.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
threads() { ls /proc/"$1"/task 2> /dev/null | sort | tr '\n' ' '; }
tick_ns() { awk -v hz="$(getconf CLK_TCK)" '{printf "%.0f\n", ($14 + $15) * 1e9 / hz}' /proc/"$1"/stat 2> /dev/null || echo 0; }
switches() { awk '/ctxt_switches/ {s += $2} END {print s + 0}' "$1/status" 2> /dev/null || echo 0; }
audio_task() {
  local t
  for t in /proc/"$1"/task/*; do
    [ "$(cat "$t/comm")" = SDLAudioP2 ] && { echo "$t"; return; }
  done
  echo ""
}

measure() {  # screen mode settle -> "cpu% main/s audio/s"
  local screen=$1 mode=$2 wait=$3 pid t0 t1 k0 k1 ts0 ts1 m0 m1 a0=0 a1=0 audio
  DISPLAY="$display" SDL_RENDER_DRIVER="$renderer" SDL_AUDIODRIVER=dummy \
    "$game" --data-dir "$work/data" --scene "$screen" --redraw "$mode" > "$work/game.log" 2>&1 &
  pid=$!
  sleep "$wait"
  audio=$(audio_task "$pid")
  t0=$(cpu_ns "$pid"); k0=$(tick_ns "$pid"); ts0=$(threads "$pid")
  m0=$(switches "/proc/$pid/task/$pid"); [ -n "$audio" ] && a0=$(switches "$audio")
  sleep "$seconds"
  # A device opened again in between has a new audio thread: its wake-ups so far count.
  [ "$(audio_task "$pid")" = "$audio" ] || { audio=$(audio_task "$pid"); a0=0; }
  t1=$(cpu_ns "$pid"); k1=$(tick_ns "$pid"); ts1=$(threads "$pid")
  m1=$(switches "/proc/$pid/task/$pid"); [ -n "$audio" ] && a1=$(switches "$audio")
  if [ "$ts0" != "$ts1" ]; then t0=$k0; t1=$k1; fi
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  awk -v a="$t0" -v b="$t1" -v m0="$m0" -v m1="$m1" -v a0="$a0" -v a1="$a1" -v s="$seconds" \
    'BEGIN {printf "%.2f %.1f %.1f\n", (b - a) / 1e7 / s, (m1 - m0) / s, (a1 - a0) / s}'
}

printf 'Idle in a 540 x 960 window, %s renderer, %s s after %s s left alone (CPU in %% of one core, every thread)\n' \
  "$renderer" "$seconds" "$settle"
printf '%-10s %8s %12s %13s %17s %8s\n' screen CPU "main wakes/s" "audio wakes/s" "--redraw always" ratio
for s in "${screens[@]}"; do
  read -r c cm ca < <(measure "$s" changes "$settle")
  read -r a _ _ < <(measure "$s" always 3)
  printf '%-10s %7s%% %12s %13s %16s%% %8s\n' "$s" "$c" "$cm" "$ca" "$a" \
    "$(awk -v c="$c" -v a="$a" 'BEGIN {if (a > 0) printf "%.3f", c / a; else print "-"}')"
done
