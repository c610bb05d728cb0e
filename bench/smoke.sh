#!/usr/bin/env bash
# Builds the benchmarks (preset "bench": the development build in build/ with them) and runs each of their
# programs once, briefly, so that they keep working; no figure is looked at (bench/compare.sh gives
# them). CI runs it. Installs what it needs from Debian; starts its own Xvfb for the window runs and
# stops only that one.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
petalpress_install_missing libbenchmark-dev libspng-dev libstb-dev libwebp-dev xvfb
jobs=${PETALPRESS_JOBS:-$(nproc)}
cmake --preset bench
cmake --build --preset bench --parallel "$jobs"

build=build
work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== frame benchmark, headless"
"$build/bench/petalpress_bench" --benchmark_filter='^Screen.*/Cover' > "$work/frames.txt"
grep -q '^Cover ' "$work/frames.txt"
echo "== the plain program, headless"
"$build/bench/petalpress_bench" --write-lists "$work/lists"
"$build/bench/petalpress_plain" --fonts "$build/assets/Fonts" --frames 2 "$work/lists/Start.list" "$work/lists/Cover.list"
echo "== decoders"
"$build/bench/petalpress_decode" --runs 1 --limit 5 "$build/pictures-png"
echo "== start-up"
bench/startup.sh "$build" 1

display=""
for n in $(shuf -i 100-199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "smoke.sh: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
echo "== frame benchmark and the plain program in a window"
DISPLAY="$display" "$build/bench/petalpress_bench" --window --benchmark_filter='^Screen.*/Cover' > "$work/window.txt"
grep -q '^Cover ' "$work/window.txt"
DISPLAY="$display" "$build/bench/petalpress_plain" --window --fonts "$build/assets/Fonts" --frames 2 "$work/lists/Cover.list"
echo "== idle"
BENCH_DISPLAY="$display" bench/idle.sh "$build" 1 software Cover
echo "bench smoke: every benchmark program ran"
