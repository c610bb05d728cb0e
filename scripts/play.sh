#!/usr/bin/env bash
# Builds Petal Press and starts it in a window. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
petalpress_install_missing
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPETALPRESS_BUILD_TESTS=OFF
cmake --build build --parallel "$(nproc)" --target petalpress assets
exec build/src/app/petalpress "$@"
