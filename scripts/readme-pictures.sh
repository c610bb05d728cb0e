#!/usr/bin/env bash
# Makes the README's pictures from the game itself, so that they show the screens as they are now.
# Rerun it whenever a screen changes:
#
#   scripts/readme-pictures.sh               every picture
#   scripts/readme-pictures.sh --no-browser  all but the phone's (no browser build needed)
#
#   docs/screenshot.png  the age gate, the menu, the chooser, dress-up, the stage, the photos, the
#                        cover editor and the archive, from the game's own play-through by taps
#                        (tests/game/playthrough.script), headless, side by side
#   docs/age-gate.png    the age gate of a first launch, from the same run
#   docs/settings.png    the settings panel over the menu (scripts/readme-pictures.script)
#   docs/phone.png       the browser build (scripts/web-build.sh) in headless Chromium as a phone
#                        shows it, 360 x 740 with touch, played by touch to dress-up
#                        (scripts/readme-phone.js)
#
# The native game is the release build (build-release/, as scripts/play.sh builds it). Installs
# ImageMagick and pngquant from Debian, and for the phone what scripts/web-test.sh installs.
# PETALPRESS_JOBS limits how many compilers run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

browser=yes
case "${1:-}" in
  "") ;;
  --no-browser) browser="" ;;
  *) echo "usage: scripts/readme-pictures.sh [--no-browser]" >&2; exit 2 ;;
esac

. scripts/deps.sh
petalpress_install_missing imagemagick pngquant
cmake --preset release >/dev/null
cmake --build --preset release --parallel "${PETALPRESS_JOBS:-$(nproc)}" >/dev/null
game="$ROOT/build-release/src/app/petalpress"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One headless run of a script from a fresh data folder, at the play-through's fixed time; its
# screenshots (1080 x 1920) land in $work/NAME/.
play() {  # NAME SCRIPT
  mkdir -p "$work/$1"
  (cd "$work/$1" && "$game" --headless --now 2026-03-15T10:30:00 --ads fill --ads-latency 0.5 \
     --data-dir "$work/$1/data" --pictures "$work/$1/pictures" --script "$2" >"$work/$1/out.log" 2>&1) ||
    { cat "$work/$1/out.log" >&2; echo "readme-pictures: $2 failed" >&2; exit 1; }
}

# A PNG for the README: scaled, its colours cut to a palette (a quarter of the bytes, no visible change).
shrink() {  # IN OUT WIDTH
  convert "$1" -resize "$3x" -strip "$work/resized.png"
  pngquant --force --quality 85-98 --speed 1 --output "$2" "$work/resized.png"
}

echo "readme-pictures: the play-through"
play playthrough "$ROOT/tests/game/playthrough.script"
shots=()
for s in 01-age-gate 03-menu 04-chooser 05-dressup 06-stage 07-photos 09-cover-saved 11-archive; do
  shots+=("$work/playthrough/$s.png")
done
# Four screens a row, on the game's paper.
montage "${shots[@]}" -resize 270x480 -tile 4x2 -geometry +6+6 -background '#FFF6EC' "$work/strip.png"
shrink "$work/strip.png" docs/screenshot.png 1128
shrink "$work/playthrough/01-age-gate.png" docs/age-gate.png 360

echo "readme-pictures: the settings panel"
play settings "$ROOT/scripts/readme-pictures.script"
shrink "$work/settings/settings.png" docs/settings.png 360

if [ -n "$browser" ]; then
  echo "readme-pictures: the browser build, on a phone"
  scripts/web-build.sh
  . scripts/playwright.sh
  petalpress_install_missing chromium
  node_path=$(petalpress_playwright)
  python3 -u -m http.server --bind 127.0.0.1 --directory build-web/site 0 >"$work/server.log" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { cat "$work/server.log" >&2; echo "readme-pictures: the web server did not start" >&2; exit 1; }
  NODE_PATH="$node_path" node scripts/readme-phone.js "http://127.0.0.1:$port/" "$work/phone.png"
  shrink "$work/phone.png" docs/phone.png 360
fi

ls -l docs/*.png
echo "readme-pictures: done; look at them before committing"
