#!/usr/bin/env bash
# Checks the Debian packages the project needs; installs the missing ones
# when run as root, otherwise prints the one line to run.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libepoxy-dev libglm-dev libbox2d-dev libsqlite3-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcli11-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri
  # make test: the desktop file and metainfo validators
  desktop-file-utils appstream
  # make package (dpkg-shlibdeps, file), make ads-demo (python3), make screenshots (imagemagick)
  dpkg-dev file python3 imagemagick
  clang-14 libclang-rt-14-dev
  # the decode tests pack their hostile pictures with zlib
  zlib1g-dev
)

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
  echo "deps: missing Debian packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
