#!/usr/bin/env bash
# The browser build's toolchain and libraries.
#
# Checks the Debian packages the web build needs (installing the missing ones
# when run as root), then builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf on
# FreeType, Box2D and SQLite for WebAssembly from Debian's own source packages
# into a prefix kept outside the clone:
#   ${XDG_CACHE_HOME:-~/.cache}/terminus-web/<versions>/
# A second run finds the prefix complete and returns at once. The last line
# printed is the prefix, so `make web` can read it.
#
# Source packages come through a private apt list (deb-src beside the
# system's deb lines) kept in the cache; the system's sources are not touched.
set -euo pipefail

log() { echo "web-deps: $*" >&2; }

packages=(emscripten chromium nodejs tcl dpkg-dev cmake make libstb-dev libtinygltf-dev
  nlohmann-json3-dev libglm-dev libcli11-dev fonts-dejavu-core gzip python3)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  else
    log "missing Debian packages. Install them with:"
    log "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi
# npm fetches puppeteer-core for make web-test; Debian's package when the
# node in use brings none of its own.
if ! command -v npm > /dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm >&2
  else
    log "npm is missing. Install it with:"
    log "  sudo apt-get install -y npm"
    exit 1
  fi
fi

# Node from some images does not search Debian's module folder; emcc's
# JavaScript steps need acorn from there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The source packages whose wasm builds make the prefix, and the binary
# package whose installed version names each one's source version.
libs=(box2d:libbox2d-dev sqlite3:libsqlite3-dev freetype:libfreetype-dev
  libsdl2:libsdl2-dev libsdl2-ttf:libsdl2-ttf-dev libsdl2-image:libsdl2-image-dev
  libsdl2-mixer:libsdl2-mixer-dev)

version_of() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true; }
upstream() { local v=${1#*:}; echo "${v%-*}"; }

key="em$(upstream "$(version_of emscripten)")"
for entry in "${libs[@]}"; do
  v=$(version_of "${entry#*:}")
  [ -n "$v" ] || v=$(apt-cache policy "${entry#*:}" | awk '/Candidate:/ {print $2}')
  key+="-${entry%%:*}$(upstream "$v")"
done
# Raise when the way the libraries are built below changes: a new prefix.
recipe=r1
cache=${XDG_CACHE_HOME:-$HOME/.cache}/terminus-web
prefix=$cache/$(echo "$key" | sha256sum | cut -c1-12)-$recipe
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs=${JOBS:-4}
# The sources and build trees stay beside the prefix until it is complete,
# so a failed or interrupted run resumes with the library it stopped at.
work=$prefix.work
mkdir -p "$work/apt/lists/partial" "$work/apt/sources" "$work/apt/archives/partial" "$work/src" "$prefix"
log "building the wasm libraries into $prefix ($key)"

# Debian's own deb lines, with deb-src beside them, in a list only this script reads.
system_sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$system_sources" ]; then
  sed -E 's/^Types:.*/Types: deb deb-src/' "$system_sources" > "$work/apt/sources/debian.sources"
else
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$work/apt/sources/debian-src.list"
fi
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::Archives=$work/apt/archives"
  -o APT::Sandbox::User=root -qq)
if [ ! -f "$work/src/.fetched" ]; then
  apt-get "${apt_opts[@]}" update >&2
  (cd "$work/src" && apt-get "${apt_opts[@]}" source "${libs[@]%%:*}" >&2)
  touch "$work/src/.fetched"
fi

src() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# Each library once: a stamp in the work folder marks it built.
step() { [ -f "$work/$1.done" ] && return 1; log "$1"; }
done_step() { touch "$work/$1.done"; }

cmake_lib() {
  local dir=$1; shift
  emcmake cmake -S "$dir" -B "$dir/build-wasm" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$dir/configure.log" 2>&1 || {
      tail -40 "$dir/configure.log" >&2; return 1; }
  cmake --build "$dir/build-wasm" -j "$jobs" > "$dir/build.log" 2>&1 || {
    tail -40 "$dir/build.log" >&2; return 1; }
  cmake --install "$dir/build-wasm" > /dev/null
}

if step box2d; then
  cmake_lib "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  done_step box2d
fi

if step sqlite3; then
  sq=$(src sqlite3)
  (cd "$sq" && ./configure > configure.log 2>&1 && make sqlite3.c > build.log 2>&1)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sq/sqlite3.c" -o "$sq/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$sq/sqlite3.o"
  cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"
  done_step sqlite3
fi

if step freetype; then
  cmake_lib "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  done_step freetype
fi

if step SDL2; then
  cmake_lib "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  done_step SDL2
fi
# Not the sysroot's SDL2 config (that one means emscripten's downloaded port).
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")

if step SDL2_ttf; then
  cmake_lib "$(src libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DFreetype_DIR="$prefix/lib/cmake/freetype" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  done_step SDL2_ttf
fi

if step SDL2_image; then
  cmake_lib "$(src libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
  done_step SDL2_image
fi

if step SDL2_mixer; then
  cmake_lib "$(src libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
  done_step SDL2_mixer
fi

echo "$key" > "$prefix/VERSIONS"
touch "$prefix/.complete"
rm -rf "$work"
log "done"
echo "$prefix"
