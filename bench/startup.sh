#!/usr/bin/env bash
# Start-up time and peak memory of the headless game.
#   bench/startup.sh [BUILD_DIR] [RUNS]
# BUILD_DIR must be configured with -DPETALPRESS_BUILD_BENCHMARKS=ON (for the 20-layer scene).
# Start to first drawn frame = the time the process takes to be loaded and reach main (a
# `--version` run) + the time from main to the end of the first frame, which the game logs.
# The wall time of a whole run (start, first frame, quit) is shown as well: an upper bound.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-20}"
game="$build/src/app/petalpress"
bench="$build/bench/petalpress_bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf 'quit\n' > "$work/first-frame.script"
printf 'frames 24\nquit\n' > "$work/one-second.script"

median_ms() {  # runs "$@" $runs times, prints the median wall time in milliseconds
  local times=()
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" > /dev/null 2>&1
    t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

median() { sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]}'; }

first_frame_ms() {  # median over $runs runs of: process start-up + main to first frame
  local load logged=()
  load=$(median_ms "$game" --version)
  for _ in $(seq "$runs"); do
    logged+=($("$@" 2>&1 | sed -n 's/^First frame drawn \([0-9]*\) ms.*/\1/p'))
  done
  printf '%s\n' "${logged[@]}" | median | awk -v l="$load" '{printf "%.1f (loading %s + first frame %s)", $1 + l, l, $1}'
}

peak_mb() {  # peak resident memory of one run of "$@", in MB
  /usr/bin/time -f '%M' -o "$work/rss" "$@" > /dev/null 2>&1
  awk '{printf "%.1f", $1/1024}' "$work/rss"
}

headless=("$game" --headless --data-dir "$work/data")
echo "Game scenes (start-up scene):"
echo "  start to first drawn frame (median of $runs): $(first_frame_ms "${headless[@]}" --script "$work/first-frame.script") ms"
echo "  whole run to quit after the first frame (median): $(median_ms "${headless[@]}" --script "$work/first-frame.script") ms"
if command -v hyperfine > /dev/null; then
  hyperfine --warmup 3 --runs "$runs" -N "${headless[*]} --script $work/first-frame.script"
fi
echo "  peak resident memory, one second of play: $(peak_mb "${headless[@]}" --script "$work/one-second.script") MB"

if [ -x "$bench" ]; then
  "$bench" --write-layers "$work/layers"
  layers=("${headless[@]}" --assets "$work/layers/assets" --scenes "$work/layers/scenes")
  echo "20 full-canvas layers (1080 x 1920):"
  echo "  start to first drawn frame (median of $runs): $(first_frame_ms "${layers[@]}" --script "$work/first-frame.script") ms"
  echo "  peak resident memory, one second of play: $(peak_mb "${layers[@]}" --script "$work/one-second.script") MB"
fi
