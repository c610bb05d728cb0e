#!/usr/bin/env bash
# Builds Petal Press with its tests and runs every test (CMake preset "dev", in build/).
#   --sanitize  the build and the tests under AddressSanitizer and UndefinedBehaviorSanitizer
#               (preset "asan", in build-sanitize/)
#   --clang     the same suite built with clang 14, under the same sanitizers, with the fuzz targets
#               that scripts/fuzz.sh runs (preset "clang", in build-clang/)
# PETALPRESS_JOBS limits how many compilers and tests run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

preset=dev
case "${1:-}" in
  "") ;;
  --sanitize) preset=asan ;;
  --clang) preset=clang ;;
  *) echo "usage: scripts/test.sh [--sanitize | --clang]" >&2; exit 2 ;;
esac
if [ "$preset" = clang ]; then
  petalpress_install_missing clang-14 libclang-rt-14-dev
else
  petalpress_install_missing
fi
cmake --preset "$preset"
jobs=${PETALPRESS_JOBS:-$(nproc)}
cmake --build --preset "$preset" --parallel "$jobs"
ctest --preset "$preset" --parallel "$jobs"
