#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang 14 (the game's code under AddressSanitizer and
# UndefinedBehaviorSanitizer) in the sanitizers' build, build-sanitize/ (preset "asan", which
# `scripts/test.sh --sanitize` builds and tests too: an existing build is brought up to date), then
# runs each for SECONDS (default 10), starting from the seed corpora in fuzz/corpus and the game's
# own scenes and privacy texts. Installs what it needs from Debian. Exits non-zero on any finding (a
# crash, a leak, undefined behaviour, a broken property, an input that hangs); the input and the log
# are kept in build-sanitize/findings/.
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

failed=0
summary=()
for name in saves settings script scene richtext; do
  # Read-only seeds beside the target's own folder, and its dictionary.
  extra=()
  dict=fuzz/json.dict
  case "$name" in
    scene) extra=(scenes tests/e2e/scenes) ;;
    richtext) extra=("assets/Privacy Policy"); dict=fuzz/markup.dict ;;
    script) dict="" ;;
  esac
  work="$dir/corpus/$name"
  findings="$dir/findings/$name"
  rm -rf "$findings"
  mkdir -p "$work" "$findings"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/")
  [ -n "$dict" ] && args+=(-dict="$dict")
  echo "== fuzz_$name for ${seconds}s"
  if "$dir/fuzz/fuzz_$name" "${args[@]}" "$work" "fuzz/corpus/$name" "${extra[@]}" >"$findings/log.txt" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/log.txt" | tail -1)
    summary+=("fuzz_$name: ${runs:-?} runs, no finding")
  else
    failed=1
    tail -n 60 "$findings/log.txt"
    summary+=("fuzz_$name: FINDING, see $findings/")
  fi
done
printf '%s\n' "${summary[@]}"
exit "$failed"
