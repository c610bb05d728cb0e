#!/usr/bin/env bash
# Builds Petal Press with its tests and runs every test (CMake preset "dev", in build/).
#   --sanitize  the same suite built with clang 14, under AddressSanitizer and
#   --clang     UndefinedBehaviorSanitizer, with the fuzz targets that scripts/fuzz.sh runs and the
#               game the monkey plays (preset "asan", in build-sanitize/): one build for both
#               checks, beside the GCC one above
# PETALPRESS_JOBS limits how many compilers and tests run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

preset=dev
case "${1:-}" in
  "") ;;
  --sanitize | --clang) preset=asan ;;
  *) echo "usage: scripts/test.sh [--sanitize | --clang]" >&2; exit 2 ;;
esac
if [ "$preset" = asan ]; then
  petalpress_install_missing clang-14 libclang-rt-14-dev
else
  petalpress_install_missing
fi
if [ "$preset" = asan ]; then petalpress_clang_sanitize_tree; fi
cmake --preset "$preset"
jobs=${PETALPRESS_JOBS:-$(nproc)}
cmake --build --preset "$preset" --parallel "$jobs"
ctest --preset "$preset" --parallel "$jobs"
