#!/usr/bin/env bash
# Checks the Debian packages a step needs and installs the missing ones when
# run as root; otherwise prints the one line to run and stops.
#   scripts/deps.sh play   what building and running the game needs
#   scripts/deps.sh test   that, plus the test suite, fuzzing, packaging checks
#   scripts/deps.sh models what `make models` needs to remake the .glb files
# The release decides the names that differ (clang 14 on Debian 12, 19 on 13).
set -euo pipefail

what=${1:-test}

play=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libepoxy-dev libglm-dev libbox2d-dev libsqlite3-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcli11-dev libfontconfig-dev fonts-dejavu-core libgl1-mesa-dri
  # the made models' reader (it brings its image decoding)
  libtinygltf-dev libstb-dev
  # the simpler copies of made meshes the mirrors and the mini map draw
  libmeshoptimizer-dev
  # the music's encoder at build time
  vorbis-tools
  # the language catalogues (msgfmt) at build time
  gettext
)

# The clang whose libFuzzer and sanitizers `make test` uses.
clang_version() {
  local id=""
  [ -r /etc/os-release ] && id=$(. /etc/os-release && echo "${VERSION_ID:-}")
  case "$id" in
    12) echo 14 ;;
    13) echo 19 ;;
    *)
      # Another release: the newest clang its archive offers.
      for v in 21 20 19 18 17 16 15 14; do
        if apt-cache show "clang-$v" >/dev/null 2>&1; then echo "$v"; return; fi
      done
      echo 14 ;;
  esac
}

test_only=(
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth
  # the free look's run under a real mouse (tests/e2e/free_look_run_test.cpp)
  xdotool
  # the desktop file and metainfo validators, the package and its checks
  desktop-file-utils appstream dpkg-dev file lintian
  # make ads-demo (python3), make screenshots (imagemagick)
  python3 imagemagick
  # the decode tests pack their hostile pictures with zlib
  zlib1g-dev
)

case "$what" in
  play) packages=("${play[@]}") ;;
  test)
    v=$(clang_version)
    packages=("${play[@]}" "${test_only[@]}" "clang-$v" "libclang-rt-$v-dev") ;;
  # Blender runs the model scripts; its glTF exporter imports numpy.
  models) packages=(blender python3-numpy) ;;
  clang-version) clang_version; exit 0 ;;
  *) echo "deps: usage: scripts/deps.sh play|test|models|clang-version" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  line="apt-get install -y --no-install-recommends ${missing[*]}"
  echo "deps: ${#missing[@]} Debian packages are missing. Install them as root, then run this again:"
  echo "  su -c '$line'"
  echo "  (or, where sudo is set up: sudo $line)"
  exit 1
fi
