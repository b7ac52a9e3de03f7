#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only when missing), then
# configures and builds into build/ (or build-asan/ with SANITIZE=ON), which
# lays out the program folder build/bin/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ pkg-config sqlite3 libsqlite3-dev
          qt6-base-dev libqt6sql6-sqlite libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation poppler-utils python3
          libx11-dev libxext-dev libxtst-dev xvfb
          libfuse3-dev fuse3)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=build
SAN=OFF
if [ "${SANITIZE:-OFF}" = "ON" ]; then
  BUILD_DIR=build-asan
  SAN=ON
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DSANITIZE="$SAN" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
