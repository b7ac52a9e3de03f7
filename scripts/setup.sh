#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only when missing), makes
# the Italian and German locales the tests run in (only when missing), then
# configures and builds into build/ (or build-asan/ with SANITIZE=ON), which
# lays out the program folder build/bin/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ pkg-config sqlite3 libsqlite3-dev
          qt6-base-dev libqt6sql6-sqlite libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation poppler-utils python3
          libx11-dev libxext-dev libxtst-dev xvfb
          libfuse3-dev fuse3 locales)

# The locales a test runs the library's sheet in: their decimal separator
# is a comma, where the C locale's is a point.
LOCALES=(it_IT.UTF-8 de_DE.UTF-8)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# `locale -a` names them in its own spelling ("it_IT.utf8").
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-')
missing=()
for l in "${LOCALES[@]}"; do
  spelt=$(echo "$l" | tr 'A-Z' 'a-z' | tr -d '-')
  grep -qx "$spelt" <<<"$have" || missing+=("$l")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Making the locales: ${missing[*]}"
  # Debian's locale-gen makes the locales /etc/locale.gen names.
  for l in "${missing[@]}"; do
    [ -f /etc/locale.gen ] && $SUDO sed -i "s/^# *\($l UTF-8\)\$/\1/" /etc/locale.gen
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen --keep-existing >/dev/null
fi

BUILD_DIR=build
SAN=OFF
if [ "${SANITIZE:-OFF}" = "ON" ]; then
  BUILD_DIR=build-asan
  SAN=ON
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DSANITIZE="$SAN" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
