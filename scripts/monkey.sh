#!/usr/bin/env bash
# The monkey test (docs/MONKEY.md): builds the game with clang 14 under AddressSanitizer and
# UndefinedBehaviorSanitizer (preset "asan", in build-sanitize/; an existing build is brought up to
# date) and plays random taps, swipes, back keys and waits from a fresh data folder, checking the
# game's invariants after every event. On a crash, a hang or a broken invariant it writes the
# shortest script that still fails to build-sanitize/monkey-run/failing.script and exits 1.
#   scripts/monkey.sh [--seconds S] [EVENTS] [SEED]
# EVENTS defaults to 100000, SEED to 1. With --seconds S the run stops after S seconds (once 5000
# events are done) or at EVENTS, whichever comes first; CI runs scripts/monkey.sh --seconds 110.
# More options (drawing, other ad answers, time for shrinking): build-sanitize/monkey/petalpress-monkey --help.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=""
if [ "${1:-}" = "--seconds" ]; then
  seconds="${2:-}"
  shift 2 || true
fi
events="${1:-100000}"
seed="${2:-1}"
if ! [[ "$events" =~ ^[1-9][0-9]*$ && "$seed" =~ ^[0-9]+$ ]] || { [ -n "$seconds" ] && ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; }; then
  echo "usage: scripts/monkey.sh [--seconds S] [EVENTS] [SEED]   (default 100000 events, seed 1)" >&2
  exit 2
fi
. scripts/deps.sh
petalpress_install_missing clang-14 libclang-rt-14-dev

dir=build-sanitize
jobs="${PETALPRESS_JOBS:-$(nproc)}"
petalpress_clang_sanitize_tree
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$jobs" --target petalpress petalpress-monkey assets

args=(--game "$dir/src/app/petalpress" --work "$dir/monkey-run" --events "$events" --seed "$seed")
[ -n "$seconds" ] && args+=(--seconds "$seconds")
exec "$dir/monkey/petalpress-monkey" "${args[@]}"
