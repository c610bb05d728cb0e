#!/usr/bin/env bash
# Builds Petal Press with its tests and runs every test (CMake preset "dev", in build/).
#   --sanitize  the build and the tests under AddressSanitizer and UndefinedBehaviorSanitizer
#               (preset "asan", in build-sanitize/)
#   --clang     the same suite built with clang 14 (preset "clang", in build-clang/)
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
  petalpress_install_missing clang-14
else
  petalpress_install_missing
fi
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
