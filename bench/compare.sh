#!/usr/bin/env bash
# The game against a plain SDL2 program of our own that loads the same pictures and draws them,
# side by side in one run, as ratios (the machine is shared and noisy: read the ratios).
#   bench/compare.sh [BUILD_DIR] [RUNS]
# BUILD_DIR is configured with -DCMAKE_BUILD_TYPE=Release -DPETALPRESS_BUILD_BENCHMARKS=ON and
# built (targets petalpress petalpress_bench petalpress_plain assets).
#   - every screen: start to first frame (process start to end, the start-up screen drawn first as
#     the game does) and peak resident memory, median of RUNS (default 10);
#   - the tour of all screens in one process;
#   - frame cost of every screen (petalpress_bench), the busiest marked;
#   - idle CPU in a real window (bench/idle.sh, when Xvfb is installed);
#   - installed size (cmake --install into a temporary folder).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
runs="${2:-10}"
game="$build/src/app/petalpress"
bench="$build/bench/petalpress_bench"
plain="$build/bench/petalpress_plain"
for f in "$game" "$bench" "$plain"; do
  [ -x "$f" ] || { echo "compare.sh: $f is missing; build $build with -DPETALPRESS_BUILD_BENCHMARKS=ON" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bench" --write-lists "$work/lists"
screens=(Start Chooser DressUp Stage Photo Cover)

# Runs "$@" $runs times; prints "median-wall-ms median-peak-MB".
measure() {
  local walls=() rss=()
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$@" > /dev/null 2>&1
    t1=$(date +%s%N)
    walls+=($(( (t1 - t0) / 1000 )))
    rss+=($(cat "$work/rss"))
  done
  local w m
  w=$(printf '%s\n' "${walls[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}')
  m=$(printf '%s\n' "${rss[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1024}')
  echo "$w $m"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.3f", a / b; else print "-"}'; }

printf 'frames 1\nquit\n' > "$work/first.script"
{
  printf 'frames 1\n'
  for s in "${screens[@]:1}"; do printf 'scene %s\nframes 1\n' "$s"; done
  printf 'scene Start\nframes 1\nquit\n'
} > "$work/tour.script"

echo "Start to first frame (whole run: start, first frame, quit; median of $runs) and peak memory"
printf '%-8s %10s %10s %7s   %9s %9s %7s\n' screen "game ms" "plain ms" ratio "game MB" "plain MB" ratio
for s in "${screens[@]}"; do
  lists=("$work/lists/Start.list")
  [ "$s" = Start ] || lists+=("$work/lists/$s.list")
  read -r gw gm < <(measure "$game" --headless --data-dir "$work/data" --scene "$s" --script "$work/first.script")
  read -r pw pm < <(measure "$plain" "${lists[@]}")
  printf '%-8s %10s %10s %7s   %9s %9s %7s\n' "$s" "$gw" "$pw" "$(ratio "$gw" "$pw")" "$gm" "$pm" "$(ratio "$gm" "$pm")"
done
tour_lists=()
for s in "${screens[@]}" Start; do tour_lists+=("$work/lists/$s.list"); done
read -r gw gm < <(measure "$game" --headless --data-dir "$work/data" --script "$work/tour.script")
read -r pw pm < <(measure "$plain" "${tour_lists[@]}")
printf '%-8s %10s %10s %7s   %9s %9s %7s\n' tour "$gw" "$pw" "$(ratio "$gw" "$pw")" "$gm" "$pm" "$(ratio "$gm" "$pm")"
logged=()
for _ in $(seq "$runs"); do
  logged+=($("$game" --headless --data-dir "$work/data" --script "$work/first.script" 2>&1 | sed -n 's/^First frame drawn \([0-9]*\) ms.*/\1/p'))
done
echo "Title screen's first frame as the game logs it (main to first frame, median): $(printf '%s\n' "${logged[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') ms"

echo
"$bench" --benchmark_filter='^Screen' 2>/dev/null | sed -n '/^Frame CPU time of each screen/,$p'

if command -v Xvfb > /dev/null; then
  echo
  bench/idle.sh "$build" 10 software Start DressUp Cover
fi

echo
cmake --install "$build" --prefix "$work/installed" > /dev/null
echo "Installed size: $(du -sh "$work/installed" | cut -f1) (pictures $(find "$work/installed" -name '*.webp' -print0 | du -ch --files0-from=- | tail -1 | cut -f1), binary $(du -sh "$work/installed/bin/petalpress" | cut -f1))"
