#!/usr/bin/env bash
# The game against the plain SDL2 reference (bench/plain_sdl.cpp, bench/PlainDraw.h: a good plain
# program decoding on as many threads as the game, scaling each picture once, copying opaque ones,
# drawing the text), side by side in one run, each goal printed beside its figure and the
# reference it was measured against. The machine may be shared: read the ratios.
#   bench/compare.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build) is the "bench" preset's build (bench/smoke.sh builds it). RUNS
# (default 10): whole runs per start-up figure, of which the median counts. Needs Xvfb for the
# window figures (started here on a free display and stopped again; only that one).
#   - start-up of every screen: exec to the first frame shown in a 540 x 960 window and quit, wall
#     and CPU time and peak memory, game against the plain program showing the same two screens
#     (the start-up screen first, as the game does); the tour of every screen in one process;
#   - the title's first frame as the game logs it, headless (main to the first frame drawn);
#   - frame cost of every screen, headless and in a window (petalpress_bench);
#   - the still screens left alone in a window (bench/idle.sh);
#   - the decoders on the shipped pictures (petalpress_decode);
#   - installed size, stripped, and its bytes by kind (bench/sizes.py).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-10}"
game="$build/src/app/petalpress"
bench="$build/bench/petalpress_bench"
plain="$build/bench/petalpress_plain"
decode="$build/bench/petalpress_decode"
for f in "$game" "$bench" "$plain" "$decode"; do
  [ -x "$f" ] || { echo "compare.sh: $f is missing; build it with bench/smoke.sh or cmake --preset bench" >&2; exit 2; }
done
command -v Xvfb > /dev/null || { echo "compare.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
display=""
for n in $(shuf -i 100-199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "compare.sh: no free X display" >&2; exit 2; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
fonts="$build/assets/Fonts"
"$bench" --write-lists "$work/lists"
screens=(Start Menu Chooser DressUp Stage Photo Cover Archive)
goals=()
goal() { goals+=("$(printf '| %s | %s | %s | %s |' "$1" "$2" "$3" "$4")"); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b) ? "met" : "not met"}'; }
median() { sort -n | awk '{a[NR] = $1} END {printf "%.1f", a[int((NR + 1) / 2)]}'; }

# Runs "$@" $runs times in the window; prints "median wall ms, median CPU ms, median peak MB".
measure() {
  local wall=() cpu=() rss=() e u s m
  for _ in $(seq "$runs"); do
    DISPLAY="$display" /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" > /dev/null 2>&1
    read -r e u s m < "$work/time"
    wall+=("$(awk -v e="$e" 'BEGIN {print e * 1000}')")
    cpu+=("$(awk -v u="$u" -v s="$s" 'BEGIN {print (u + s) * 1000}')")
    rss+=("$(awk -v m="$m" 'BEGIN {print m / 1024}')")
  done
  echo "$(printf '%s\n' "${wall[@]}" | median) $(printf '%s\n' "${cpu[@]}" | median) $(printf '%s\n' "${rss[@]}" | median)"
}

printf 'frames 1\nquit\n' > "$work/first.script"
{
  printf 'frames 1\n'
  for s in "${screens[@]:1}"; do printf 'scene %s\nframes 1\n' "$s"; done
  printf 'scene Start\nframes 1\nquit\n'
} > "$work/tour.script"

echo "Start-up: exec to the first frame shown in a 540 x 960 window, then quit (median of $runs runs);"
echo "the plain program shows the same screens with 4 decoding threads, as the game decodes"
printf '%-8s %9s %9s %6s   %9s %9s %6s   %8s %8s\n' screen "game ms" "plain ms" ratio "game CPU" "plain CPU" ratio "game MB" "plain MB"
worst_wall=0 worst_cpu=0 worst_mb=0 worst_wall_s="" worst_cpu_s=""
for s in "${screens[@]}"; do
  lists=("$work/lists/Start.list")
  [ "$s" = Start ] || lists+=("$work/lists/$s.list")
  read -r gw gc gm < <(measure "$game" --data-dir "$work/data" --scene "$s" --script "$work/first.script")
  read -r pw pc pm < <(measure "$plain" --window --fonts "$fonts" "${lists[@]}")
  printf '%-8s %9s %9s %6s   %9s %9s %6s   %8s %8s\n' "$s" "$gw" "$pw" "$(ratio "$gw" "$pw")" "$gc" "$pc" "$(ratio "$gc" "$pc")" "$gm" "$pm"
  if awk -v a="$(ratio "$gw" "$pw")" -v b="$worst_wall" 'BEGIN {exit !(a > b)}'; then worst_wall=$(ratio "$gw" "$pw"); worst_wall_s=$s; fi
  if awk -v a="$(ratio "$gc" "$pc")" -v b="$worst_cpu" 'BEGIN {exit !(a > b)}'; then worst_cpu=$(ratio "$gc" "$pc"); worst_cpu_s=$s; fi
  if awk -v a="$gm" -v b="$worst_mb" 'BEGIN {exit !(a > b)}'; then worst_mb=$gm; fi
done
tour_lists=()
for s in "${screens[@]}" Start; do tour_lists+=("$work/lists/$s.list"); done
read -r gw gc gm < <(measure "$game" --data-dir "$work/data" --script "$work/tour.script")
read -r pw pc pm < <(measure "$plain" --window --fonts "$fonts" "${tour_lists[@]}")
printf '%-8s %9s %9s %6s   %9s %9s %6s   %8s %8s\n' tour "$gw" "$pw" "$(ratio "$gw" "$pw")" "$gc" "$pc" "$(ratio "$gc" "$pc")" "$gm" "$pm"
goal "Exec to first shown frame (and quit), wall, every screen (worst: $worst_wall_s)" "$worst_wall" "≤ 1.0 × plain SDL2, 4 threads" "$(le "$worst_wall" 1.0)"
goal "Exec to first shown frame (and quit), CPU, every screen (worst: $worst_cpu_s)" "$worst_cpu" "≤ 1.1 × plain SDL2, 4 threads" "$(le "$worst_cpu" 1.1)"
goal "Peak memory, worst screen" "$worst_mb MB" "≤ 48 MB (report only)" "$(le "$worst_mb" 48)"
goal "Peak memory, tour of every screen" "$gm MB" "≤ 55 MB (report only)" "$(le "$gm" 55)"

logged=()
for _ in $(seq "$runs"); do
  logged+=("$("$game" --headless --data-dir "$work/data" --script "$work/first.script" 2>&1 | sed -n 's/^First frame drawn \([0-9]*\) ms.*/\1/p')")
done
title=$(printf '%s\n' "${logged[@]}" | median)
echo "Title screen's first frame as the game logs it (main to the first frame drawn, headless, median): $title ms"
goal "Title's first frame, as logged" "$title ms" "≤ 70 ms on an unloaded machine" "$(le "$title" 70)"

frames() {  # mode-label, then petalpress_bench's arguments
  local label=$1
  shift
  echo
  DISPLAY="$display" "$bench" "$@" --benchmark_filter='^Screen' 2> /dev/null | sed -n '/^Frame CPU time of each screen/,$p' | tee "$work/frames.txt"
  local worst_c worst_a
  worst_c=$(awk 'NF == 6 && $1 != "screen" && $7 == "" {print $6}' "$work/frames.txt" | sort -g | tail -1)
  worst_a=$(awk 'NF == 6 && $1 != "screen" {print $4}' "$work/frames.txt" | sort -g | tail -1)
  goal "Frame cost, every screen, $label, as the game draws (what changed)" "$worst_c" "≤ 1.0 × plain SDL2 drawing it whole" "$(le "$worst_c" 1.0)"
  goal "Frame cost, every screen, $label, drawn whole (--redraw always)" "$worst_a" "≤ 1.0 × plain SDL2 drawing it whole" "$(le "$worst_a" 1.0)"
}
frames headless
frames "in a window" --window

echo
BENCH_DISPLAY="$display" bench/idle.sh "$build" 10 software Stage Photo Cover Archive DressUp | tee "$work/idle.txt"
still_cpu=$(awk '$1 ~ /^(Stage|Photo|Cover|Archive)$/ {sub("%", "", $2); print $2}' "$work/idle.txt" | sort -g | tail -1)
still_wakes=$(awk '$1 ~ /^(Stage|Photo|Cover|Archive|DressUp)$/ {print $3}' "$work/idle.txt" | sort -g | tail -1)
dress_cpu=$(awk '$1 == "DressUp" {sub("%", "", $2); print $2}' "$work/idle.txt")
always_cpu=$(awk '$1 == "Cover" {sub("%", "", $5); print $5}' "$work/idle.txt")
goal "Still screens left alone, CPU (worst of Stage, Photo, Cover, Archive)" "$still_cpu %" "≤ 0.3 % of a core (drawn whole at 24 Hz: $always_cpu %)" "$(le "$still_cpu" 0.3)"
goal "Still screens and DressUp, wake-ups of the main thread (worst)" "$still_wakes /s" "≤ 5 a second" "$(le "$still_wakes" 5)"
goal "DressUp left alone (blinking eyes), CPU" "$dress_cpu %" "≤ 0.6 % of a core" "$(le "$dress_cpu" 0.6)"

echo
"$decode" --runs 3 "$build/pictures-png"

echo
# Stripped, as a package would install it: the development build carries debug information.
cmake --install "$build" --prefix "$work/installed" --strip > /dev/null
echo "Installed size: $(du -sh "$work/installed" | cut -f1) (pictures $(find "$work/installed" -name '*.webp' -print0 | du -ch --files0-from=- | tail -1 | cut -f1), binary $(du -sh "$work/installed/bin/petalpress" | cut -f1))"
bench/sizes.py "$work/installed"

echo
echo "| Goal | Figure | Reference | |"
echo "|---|---|---|---|"
printf '%s\n' "${goals[@]}"
