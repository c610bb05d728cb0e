#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing (apt-get, with sudo when not
# root). Sourced by play.sh and test.sh.
set -euo pipefail

PETALPRESS_PACKAGES=(
  g++ cmake make pkg-config          # compiler and build
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev  # window, pictures, sound, text
  nlohmann-json3-dev                 # scene data, save file, settings
  libcairo2-dev                      # draws the game's pictures at build time
  libpng-dev libwebp-dev             # decode the pictures straight into textures; artgen writes WebP
  libvorbis-dev libogg-dev           # soundgen and voicegen write Ogg Vorbis
  fonts-dejavu-core fonttools        # the font shipped with the game, cut to the shipped languages
  festival festvox-us-slt-hts festvox-italp16k espeak-ng sox  # the spoken lines, made at build time
  gettext                            # msgfmt checks the catalogues
  libgtest-dev libgmock-dev          # tests
)

petalpress_install_missing() {
  local missing=()
  for p in "${PETALPRESS_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# The sanitizers' build (build-sanitize/) is clang's; a tree configured there with GCC before starts
# afresh, since CMake cannot change the compiler of a configured tree.
petalpress_clang_sanitize_tree() {
  local cache=build-sanitize/CMakeCache.txt
  if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++-14' "$cache"; then
    echo "build-sanitize/ was configured with another compiler: starting it afresh with clang 14"
    rm -rf build-sanitize
  fi
}
