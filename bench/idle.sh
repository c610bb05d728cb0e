#!/usr/bin/env bash
# CPU the game takes while nobody touches it, in a real window under Xvfb.
#   bench/idle.sh [BUILD_DIR] [SECONDS] [RENDERER] [SCREENS...]
# For each screen (default: Start DressUp Cover) the game opens its window on that screen, settles
# for 3 s, and then its CPU time over SECONDS (default 10) is read from /proc, once drawing only
# what changed and once with --redraw always, side by side. RENDERER is SDL's render driver
# (default software; opengl on a machine without a GPU is a software GL driver).
# Needs Xvfb (apt-get install xvfb). Only the Xvfb and the games started here are stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${2:-10}"
renderer="${3:-software}"
shift $(( $# < 3 ? $# : 3 ))
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(Start DressUp Cover)
game="$build/src/app/petalpress"
command -v Xvfb > /dev/null || { echo "idle.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "idle.sh: no free X display" >&2; exit 2; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

cpu_percent() {  # screen mode -> percent of one core
  local screen=$1 mode=$2 pid t0 t1
  DISPLAY="$display" SDL_RENDER_DRIVER="$renderer" SDL_AUDIODRIVER=dummy \
    "$game" --data-dir "$work/data" --scene "$screen" --redraw "$mode" > "$work/game.log" 2>&1 &
  pid=$!
  sleep 3
  t0=$(ticks "$pid")
  sleep "$seconds"
  t1=$(ticks "$pid")
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.1f", (b - a) * 100 / hz / s}'
}

printf 'Idle CPU, %s renderer, %s s in a 540 x 960 window (%% of one core)\n' "$renderer" "$seconds"
printf '%-10s %10s %16s %8s\n' screen changes "--redraw always" ratio
for s in "${screens[@]}"; do
  c=$(cpu_percent "$s" changes)
  a=$(cpu_percent "$s" always)
  printf '%-10s %9s%% %15s%% %8s\n' "$s" "$c" "$a" "$(awk -v c="$c" -v a="$a" 'BEGIN {if (a > 0) printf "%.3f", c / a; else print "-"}')"
done
