#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the Windows programs with Debian's MinGW-w64 into build-win/
# (or $KUVELA_WIN_BUILD_DIR), installing the Windows tools first when they are
# missing: the compiler, Wine to run the results, NSIS for the installer,
# Xvfb for the window tests, GoogleTest's sources, and the native compiler
# for the Linux programs the Windows ones are compared with. Extra arguments
# go to CMake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_WIN_BUILD_DIR:-$root/build-win}
. "$root/scripts/lib/apt.sh"

packages=(
  cmake ninja-build build-essential
  g++-mingw-w64-x86-64-posix
  wine wine64
  nsis
  xvfb xauth x11-utils
  googletest libgtest-dev libgmock-dev
  fonts-ipafont-gothic
  zip unzip
  locales
)
apt_install_missing "${packages[@]}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVELA_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "$@"
cmake --build "$build" --parallel "${KUVELA_JOBS:-$(nproc)}"

# The two files to ship: the zip that runs from its folder (a folder inside
# it for each set after the first), and the per-user installer with a Start
# menu entry for each set (win32/CMakeLists.txt makes both).
mkdir -p "$root/dist"
for f in kuvela-win64.zip kuvela-setup.exe; do
  if [ -f "$build/dist/$f" ]; then cp "$build/dist/$f" "$root/dist/$f"; fi
done
ls -l "$root/dist"
