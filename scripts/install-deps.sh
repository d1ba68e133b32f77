#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing.
# Packages come from apt-get alone; nothing else is downloaded.
set -euo pipefail
. "$(dirname "$0")/lib/apt.sh"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libpulse-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14
  pulseaudio xvfb xauth x11-utils xdotool
  fonts-ipafont-gothic
  appstream desktop-file-utils man-db bash-completion
)

apt_install_missing "${packages[@]}"
