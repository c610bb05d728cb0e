#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang 14 (the game's code under AddressSanitizer and
# UndefinedBehaviorSanitizer) in the sanitizers' build, build-sanitize/ (preset "asan", which
# `scripts/test.sh --sanitize` builds and tests too: an existing build is brought up to date), then
# runs each for SECONDS (default 10), starting from the seed corpora in fuzz/corpus and the game's
# own scenes and privacy texts. Installs what it needs from Debian. Exits non-zero on any finding (a
# crash, a leak, undefined behaviour, a broken property, an input that hangs); the input and the log
# are kept in build-sanitize/findings/. The targets run side by side, PETALPRESS_JOBS at a time.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]   (seconds per target, default 10)" >&2
  exit 2
fi
. scripts/deps.sh
petalpress_install_missing clang-14 libclang-rt-14-dev

dir=build-sanitize
jobs="${PETALPRESS_JOBS:-$(nproc)}"
petalpress_clang_sanitize_tree
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$jobs" --target petalpress_fuzzers

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One target: its seeds, dictionary and findings; the verdict goes to $findings/verdict.
fuzz_one() {
  local name=$1 extra=() dict=fuzz/json.dict
  # Read-only seeds beside the target's own folder, and its dictionary.
  case "$name" in
    scene) extra=(scenes tests/e2e/scenes) ;;
    richtext) extra=("assets/Privacy Policy"); dict=fuzz/markup.dict ;;
    script) dict="$dir/fuzz/script.dict" ;;  # written from the table of script commands
  esac
  local work="$dir/corpus/$name" findings="$dir/findings/$name"
  rm -rf "$findings"
  mkdir -p "$work" "$findings"
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/")
  [ -n "$dict" ] && args+=(-dict="$dict")
  echo "== fuzz_$name for ${seconds}s"
  if "$dir/fuzz/fuzz_$name" "${args[@]}" "$work" "fuzz/corpus/$name" "${extra[@]}" >"$findings/log.txt" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/log.txt" | tail -1)
    echo "fuzz_$name: ${runs:-?} runs, no finding" > "$findings/verdict"
  else
    echo "fuzz_$name: FINDING, see $findings/" > "$findings/verdict"
  fi
}

# The targets run side by side, as many at once as PETALPRESS_JOBS allows: each still gets its
# SECONDS.
targets=(saves settings script scene richtext)
running=0
for name in "${targets[@]}"; do
  fuzz_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=0
for name in "${targets[@]}"; do
  verdict=$(cat "$dir/findings/$name/verdict" 2>/dev/null || echo "fuzz_$name: did not finish")
  case "$verdict" in
    *"no finding") ;;
    *) failed=1; tail -n 60 "$dir/findings/$name/log.txt" 2>/dev/null || true ;;
  esac
done
for name in "${targets[@]}"; do cat "$dir/findings/$name/verdict" 2>/dev/null || echo "fuzz_$name: did not finish"; done
exit "$failed"
