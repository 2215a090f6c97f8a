#!/usr/bin/env bash
# Installs every Debian package Topple needs to build, run and test.
# The one list of packages: scripts/play.sh and scripts/test.sh both call this.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  libbullet-dev
  libsdl2-dev libsdl2-mixer-dev
  libgl-dev libegl-dev libopengl-dev libgl1-mesa-dri
  nlohmann-json3-dev libsqlite3-dev libstb-dev libglm-dev libcli11-dev
  fonts-dejavu-core
  xvfb xauth
  googletest libgtest-dev libbenchmark-dev
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
