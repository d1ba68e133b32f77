#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs, only those missing.
# Packages come from apt-get alone; nothing else is downloaded.
set -euo pipefail
. "$(dirname "$0")/lib/apt.sh"

# What building and playing the game needs: the compiler, Qt, the sound
# libraries and the Japanese font.
play_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libpulse-dev libsndfile1-dev
  fonts-ipafont-gothic
)
# And what the tests, benchmarks, the clang build, fuzzing and the format
# check need besides.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14
  pulseaudio xvfb xauth x11-utils xdotool
  appstream desktop-file-utils man-db bash-completion
)

packages=("${play_packages[@]}")
if [ "${1:-}" != "--play" ]; then packages+=("${test_packages[@]}"); fi

apt_install_missing "${packages[@]}"
