#!/usr/bin/env bash
# Builds Petal Press for web browsers into build-web/site/, a folder any static web server serves.
#
#   scripts/web-build.sh            build (installs what is missing from Debian first)
#   scripts/web-build.sh --clean    forget the built game (keeps the SDL libraries built for the web)
#
# Steps, each skipped when its result is already there:
#   1. Debian packages: the native build's (deps.sh), emscripten, dpkg-dev.
#   2. The sources of SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype, harfbuzz, libpng, zlib,
#      libwebp, libogg and libvorbis
#      as Debian ships them, fetched with apt-get through a private source list (the machine's own archives, as deb-src
#      lines), so nothing in /etc/apt changes; built for WebAssembly once into the user's cache
#      folder (${XDG_CACHE_HOME:-~/.cache}/petalpress/web/), outside the checkout: every checkout
#      and every later build reuses them, with emscripten's own cache beside them.
#   3. The native development build with the benchmarks (preset "bench", build/) draws the pictures
#      and composes the sounds; its game is the native reference of scripts/web-test.sh.
#   4. The game, built with emscripten's CMake toolchain (build-web/game/), with the pictures,
#      sounds, fonts and scenes packed beside it in parts, screen by screen and each language's apart
#      (web/Parts.py), and our
#      page, into build-web/site/.
#   5. A brotli (.br) and a gzip (.gz) copy beside every file of the site, for a server that sends
#      them to browsers that take them (scripts/web-serve.py does).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT="$ROOT/build-web"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/petalpress/web"
# The libraries are built once per recipe: a change to build_libraries below (another library, other
# options) gets a folder of its own, so checkouts of different versions never mix their builds.
RECIPE=$(sed -n '/^build_libraries() {/,/^}/p' "$ROOT/scripts/web-build.sh" | sha256sum | cut -c1-12)
DEPS="$CACHE/deps-$RECIPE"
SRC="$CACHE/src"
PREFIX="$DEPS/prefix"
JOBS=${PETALPRESS_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

if [ "${1:-}" = "--clean" ]; then
  rm -rf "$OUT/game" "$OUT/site"
  exit 0
fi

. scripts/deps.sh
petalpress_install_missing emscripten dpkg-dev xz-utils libbenchmark-dev brotli

# emscripten runs its tools with node: the Debian package's JavaScript modules live outside node's
# default search path, and node's built-in fetch would take over the wasm loading of its helpers.
export NODE_PATH=/usr/share/nodejs
if node --no-experimental-fetch -e '' 2>/dev/null; then
  export NODE_OPTIONS="--no-experimental-fetch"
fi
# The Debian package's system libraries come prebuilt; a cache of our own keeps anything emscripten
# generates per project out of /usr.
export EM_CACHE="$CACHE/emcache"
if [ ! -d "$EM_CACHE/sysroot" ]; then
  mkdir -p "$EM_CACHE"
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
  # The SDL of emscripten's own (its old SDL 1 headers, on every include path, and the CMake package
  # of its downloaded SDL2) would be found before ours.
  rm -rf "$EM_CACHE/sysroot/include/SDL" "$EM_CACHE/sysroot/lib/cmake/SDL2" "$EM_CACHE/sysroot/bin/sdl2-config" \
    "$EM_CACHE/sysroot/bin/sdl-config" "$EM_CACHE/sysroot/lib/pkgconfig/sdl.pc"
fi
TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# ---- 2. The SDL libraries for WebAssembly ----

fetch_sources() {
  local apt="$CACHE/apt" src="$SRC"
  mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/cache/archives/partial" "$src"
  local keyring=""
  [ -f /usr/share/keyrings/debian-archive-keyring.gpg ] && keyring="[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] "
  # The same archives, releases and components the machine installs binary packages from.
  apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT)' | sort -u |
    while read -r site release component; do
      [ -n "$component" ] && echo "deb-src ${keyring}${site} ${release} ${component}"
    done > "$apt/sources.list"
  if [ ! -s "$apt/sources.list" ]; then
    echo "web-build: no Debian archive found in the apt configuration to fetch sources from" >&2
    exit 1
  fi
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" -qq update
  local pkg v fetched
  for pkg in "${SOURCES[@]}"; do
    ls -d "$src/$pkg"-[0-9]* >/dev/null 2>&1 && continue
    # The newest version first; a mirror that lags behind its index may only have an older one.
    fetched=""
    for v in "" $(apt-cache "${opts[@]}" showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -V -r -u); do
      if (cd "$src" && apt-get "${opts[@]}" -qq source --download-only "$pkg${v:+=$v}" >/dev/null 2>&1); then
        fetched=yes
        break
      fi
    done
    [ -n "$fetched" ] || { echo "web-build: cannot fetch the Debian source of $pkg" >&2; exit 1; }
  done
  (cd "$src" && for dsc in *.dsc; do
     [ -d "$(basename "$dsc" .dsc | sed 's/_\([^_-]*\).*/-\1/')" ] || dpkg-source --no-check -x "$dsc" >/dev/null
   done)
}

source_dir() {  # the unpacked tree of a Debian source package
  local d
  d=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)
  [ -n "$d" ] || { echo "web-build: the source of $1 is missing in $SRC" >&2; exit 1; }
  echo "$d"
}

cmake_web() {  # NAME SOURCE [cmake options...]: configures, builds and installs into the prefix, once
  local name=$1 source=$2
  shift 2
  [ -f "$DEPS/build/$name.done" ] && return 0
  echo "web-build: building $name for WebAssembly"
  cmake -S "$source" -B "$DEPS/build/$name" -G "Unix Makefiles" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$DEPS/build/$name.log" 2>&1 ||
    { tail -40 "$DEPS/build/$name.log" >&2; exit 1; }
  cmake --build "$DEPS/build/$name" --parallel "$JOBS" >>"$DEPS/build/$name.log" 2>&1 &&
    cmake --install "$DEPS/build/$name" >>"$DEPS/build/$name.log" 2>&1 ||
    { tail -40 "$DEPS/build/$name.log" >&2; exit 1; }
  touch "$DEPS/build/$name.done"
}

build_libraries() {
  mkdir -p "$DEPS/build"
  # zlib's CMake file insists on a shared library; its sources are compiled here instead (not the
  # gz* file functions, which nothing here uses).
  if [ ! -f "$DEPS/build/zlib.done" ]; then
    echo "web-build: building zlib for WebAssembly"
    local z b
    z=$(source_dir zlib)
    b="$DEPS/build/zlib"
    mkdir -p "$b" "$PREFIX/lib" "$PREFIX/include"
    # (zlib's own configure step renames zconf.h; a tree it ran in gets it back.)
    [ -f "$z/zconf.h" ] || cp "$z/zconf.h.included" "$z/zconf.h"
    for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
      emcc -O2 -I"$z" -c "$z/$c.c" -o "$b/$c.o"
    done
    rm -f "$b/libz.a" && emar rcs "$b/libz.a" "$b"/*.o
    cp "$b/libz.a" "$PREFIX/lib/" && cp "$z/zlib.h" "$z/zconf.h" "$PREFIX/include/"
    touch "$DEPS/build/zlib.done"
  fi
  cmake_web libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
  # Against the zlib above: with its own bundled copy freetype would define zlib's functions twice.
  cmake_web freetype "$(source_dir freetype)" \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  local seed=()
  # SDL2's configure checks take minutes; their results for Debian's emscripten are kept in web/.
  if [ "$(emcc --version | head -1 | grep -o '[0-9][0-9.]*' | head -1)" = "3.1.6" ]; then
    seed=(-C "$ROOT/web/sdl2-checks-emscripten-3.1.6.cmake")
  fi
  # No threads: a page gets them only when its server sends cross-origin isolation headers.
  cmake_web sdl2 "$(source_dir libsdl2)" "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
  local sdl=(-DSDL2_DIR="$PREFIX/lib/cmake/SDL2")
  # The game's pictures are lossless WebP, which the game decodes itself with libwebp (and SDL_image
  # for the window's icon); no threads, no SIMD of the host, none of its programs.
  cmake_web libwebp "$(source_dir libwebp)" -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
    -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
  # The sounds are Ogg Vorbis, decoded by libvorbisfile as on the desktop.
  cmake_web libogg "$(source_dir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  cmake_web libvorbis "$(source_dir libvorbis)" -DBUILD_TESTING=OFF
  # stb_image reads PNG and miniz writes it: no libpng to build.
  cmake_web sdl2_image "$(source_dir libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_WEBP=ON \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  cmake_web sdl2_mixer "$(source_dir libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON
  # Text is shaped by harfbuzz, as Debian's SDL2_ttf shapes it: the same glyph positions as on the desktop.
  cmake_web harfbuzz "$(source_dir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
    -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
  cmake_web sdl2_ttf "$(source_dir libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=ON -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
  # nlohmann-json is headers only; a copy keeps the host's /usr/include out of the web build. Made
  # again only when Debian's changed, and whole before it is put in place: another checkout may be
  # compiling against it.
  mkdir -p "$PREFIX/include"
  if ! diff -r -q /usr/include/nlohmann "$PREFIX/include/nlohmann" >/dev/null 2>&1; then
    rm -rf "$PREFIX/include/nlohmann.part"
    cp -r /usr/include/nlohmann "$PREFIX/include/nlohmann.part"
    rm -rf "$PREFIX/include/nlohmann"
    mv "$PREFIX/include/nlohmann.part" "$PREFIX/include/nlohmann"
  fi
}

# Other checkouts share the cache: one fetches and builds the libraries while the others wait.
mkdir -p "$CACHE"
exec 9>"$CACHE/.lock"
if ! flock -n 9; then
  echo "web-build: waiting for another checkout's build of the libraries in $CACHE"
  flock 9
fi
SOURCES=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype harfbuzz libpng1.6 zlib libwebp libogg libvorbis)
for pkg in "${SOURCES[@]}"; do
  if ! ls -d "$SRC/$pkg"-[0-9]* >/dev/null 2>&1; then
    fetch_sources
    break
  fi
done
echo "web-build: the libraries for WebAssembly and emscripten's cache are kept in $CACHE"
build_libraries
exec 9>&-

# ---- 3. The pictures and sounds, drawn and composed by the native tools ----

NATIVE="$ROOT/build"
echo "web-build: drawing the pictures and composing the sounds (the native build in $NATIVE)"
mkdir -p "$OUT"
cmake --preset bench >"$OUT/native.log" 2>&1 || { tail -40 "$OUT/native.log" >&2; exit 1; }
cmake --build --preset bench --parallel "$JOBS" --target assets petalpress >>"$OUT/native.log" 2>&1 ||
  { tail -40 "$OUT/native.log" >&2; exit 1; }

# ---- 4. The game for the browser ----

echo "web-build: building the game for WebAssembly (build-web/game)"
cmake -S . -B "$OUT/game" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
  -DPETALPRESS_WEB=ON -DPETALPRESS_WEB_PREFIX="$PREFIX" -DPETALPRESS_NATIVE_ASSET_DIR="$NATIVE/assets" \
  -DPETALPRESS_WEB_SITE_DIR="$OUT/site" -DPETALPRESS_WERROR=ON >"$OUT/game.log" 2>&1 ||
  { tail -40 "$OUT/game.log" >&2; exit 1; }
cmake --build "$OUT/game" --parallel "$JOBS" >>"$OUT/game.log" 2>&1 || { grep -B2 -A12 -m5 "error" "$OUT/game.log" >&2 || tail -60 "$OUT/game.log" >&2; exit 1; }

# ---- 5. Compressed copies ----

echo "web-build: compressing the site (brotli and gzip copies beside each file)"
find "$OUT/site" -type f \( -name '*.br' -o -name '*.gz' \) | while IFS= read -r c; do
  [ -f "${c%.*}" ] || rm -f "$c"  # the copy of a file that is gone
done
find "$OUT/site" -type f ! -name '*.br' ! -name '*.gz' | while IFS= read -r f; do
  # (-n: the copy gets the time it was made, and then the file's permissions, not brotli's own.)
  [ "$f.br" -nt "$f" ] || { brotli -q 11 -n -f -o "$f.br" "$f" && chmod --reference="$f" "$f.br"; }
  [ "$f.gz" -nt "$f" ] || { gzip -9 -n -c "$f" >"$f.gz.part" && mv "$f.gz.part" "$f.gz"; }
done

sum() { du -cb "$@" | tail -1 | cut -f1; }
first=("$OUT"/site/petalpress.{js,wasm} "$OUT/site/petalpress-start.data")
files=("${first[@]}" $(ls "$OUT"/site/petalpress-*.data | grep -v -e '-start.data$' -e '\.[0-9a-f]\{16\}\.data$'))
total=$(sum "${files[@]}")
brotli_total=$(sum "${files[@]/%/.br}")
# A player downloads the start screens' part of her own language too (none for English).
german=()
[ -f "$OUT/site/petalpress-start-de.data" ] && german=("$OUT/site/petalpress-start-de.data")
echo "web-build: done; serve $OUT/site with the server made for it (compressed files, caching, CSP):"
echo "  scripts/web-serve.py build-web/site --port 8000      (then open http://127.0.0.1:8000/)"
echo "  (download: $((total / 1024)) KiB, $((brotli_total / 1024)) KiB with brotli, every language; before the first frame" \
  "$(($(sum "${first[@]/%/.br}") / 1024)) KiB with brotli in English, the code and the start screens' part," \
  "$(($(sum "${first[@]/%/.br}" "${german[@]/%/.br}") / 1024)) KiB in German with its own part; the other screens' parts after it)"
