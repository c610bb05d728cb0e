#!/usr/bin/env bash
# Builds Petal Press (CMake preset "release", in build-release/) and starts it in a window. Extra
# arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
petalpress_install_missing
cmake --preset release
cmake --build --preset release --parallel "$(nproc)"
exec build-release/src/app/petalpress "$@"
