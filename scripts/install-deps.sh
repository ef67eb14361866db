#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent: run it as root on a fresh Debian 12 machine, or again at any time.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential g++ cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # kernel and shared libraries
  libboost-all-dev libasio-dev liblua5.2-dev libluabind-dev
  libcurl4-openssl-dev libtinyxml-dev libfreetype-dev libfontconfig-dev libmad0-dev
  zlib1g-dev libminizip-dev libopenal-dev lzma-dev libssl-dev
  # windows, input and drawing
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  glslang-dev libspirv-cross-c-shared-dev libstb-dev
  # crash reports: the stacks of every thread
  libdw-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  fonts-dejavu-core fonts-wqy-microhei
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (run as root): ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: installed ${missing[*]}"
