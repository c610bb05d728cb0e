#!/usr/bin/env bash
# Builds Petal Press with its tests and runs every test (CMake preset "dev", in build/). With
# --sanitize, the build and the tests run under AddressSanitizer and UndefinedBehaviorSanitizer
# (preset "asan", in build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
petalpress_install_missing

preset=dev
[ "${1:-}" = "--sanitize" ] && preset=asan
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
