#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the desktop icon's PNG sizes from its SVG with rsvg-convert
# (librsvg2-bin, installed here when missing). The outputs are committed;
# run this after changing assets/icons/io.github.kuvela.Kuvela.svg.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v rsvg-convert >/dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends librsvg2-bin
fi
icons=$root/assets/icons
for size in 16 22 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$icons/${size}x${size}/io.github.kuvela.Kuvela.png" \
    "$icons/io.github.kuvela.Kuvela.svg"
done
