#!/usr/bin/env bash
# Builds Petal Press (CMake preset "release", in build-release/) and starts it in a window. Extra
# arguments go to the game (try --help).
#   scripts/play.sh [GAME OPTIONS]      build, then play
#   scripts/play.sh --install [PREFIX]  build, then install instead of playing: PREFIX/bin/petalpress
#                                       with its pictures, sounds and scenes in PREFIX/share/petalpress
#                                       (default PREFIX: ~/.local, whose bin/ is on a Debian user's PATH)
# PETALPRESS_JOBS limits how many compilers run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=""
if [ "${1:-}" = "--install" ]; then
  prefix=${2:-$HOME/.local}
  [ $# -le 2 ] || { echo "usage: scripts/play.sh --install [PREFIX]" >&2; exit 2; }
  mkdir -p "$prefix"
  prefix=$(cd "$prefix" && pwd)
fi

. scripts/deps.sh
petalpress_install_missing
if [ -n "$prefix" ]; then
  # The prefix is also where a copied binary looks for its data.
  cmake --preset release -DCMAKE_INSTALL_PREFIX="$prefix"
else
  cmake --preset release
fi
cmake --build --preset release --parallel "${PETALPRESS_JOBS:-$(nproc)}"
if [ -z "$prefix" ]; then
  exec build-release/src/app/petalpress "$@"
fi

cmake --install build-release --strip
echo "Installed $prefix/bin/petalpress"
if [ "$(command -v petalpress || true)" != "$prefix/bin/petalpress" ]; then
  echo "$prefix/bin is not on your PATH: run $prefix/bin/petalpress, or add the folder to PATH" \
       "(export PATH=\"$prefix/bin:\$PATH\" in ~/.profile)"
fi
