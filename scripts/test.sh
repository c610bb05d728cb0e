#!/usr/bin/env bash
# Builds Petal Press with its tests and runs every test. With --sanitize, the build and the tests
# run under AddressSanitizer and UndefinedBehaviorSanitizer (in build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
petalpress_install_missing

dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DPETALPRESS_SANITIZE=ON)
fi
cmake -S . -B "$dir" "${flags[@]}" -DPETALPRESS_BUILD_TESTS=ON
cmake --build "$dir" --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 600
