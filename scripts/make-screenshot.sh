#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/screenshot.png, the picture of the AppStream listing and the
# README: the built game on the first problem of the bundled collection, on
# an Xvfb started here and ended by its PID. Run after a build when the
# window or the collection's first problem changes. Needs Xvfb, xwininfo
# (x11-utils) and ImageMagick's import.
#
#   make-screenshot.sh [SCALE]   SCALE device pixels per pixel (default 1):
#                                the window at QT_SCALE_FACTOR=SCALE on a
#                                screen as many times larger, written to
#                                docs/screenshot@SCALEx.png (2 gives
#                                docs/screenshot@2x.png, the README's "at
#                                200 %")
#   KUVELA_BUILD_DIR             build folder of the game (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_BUILD_DIR:-$root/build}
scale=${1:-1}
[[ "$scale" =~ ^[1-9][0-9]*(\.[0-9]+)?$ ]] || { echo "usage: $0 [SCALE]" >&2; exit 2; }
if [ "$scale" = 1 ]; then
  out=$root/docs/screenshot.png
else
  out=$root/docs/screenshot@${scale}x.png
fi
# The 1024 x 768 screen the 1x picture has always been taken on, SCALE times.
screen=$(awk -v s="$scale" 'BEGIN { printf "%dx%dx24", 1024 * s + 0.5, 768 * s + 0.5 }')
. "$root/scripts/lib/xvfb.sh"
work=$(mktemp -d /tmp/kuvela-screenshot-XXXXXX)
session_trap "$work"

mkdir -p "$work/play" && mkdir -m 700 "$work/run"
cp "$root/assets/kuvela31.PZL" "$root/assets/kuvela31.DAT" "$work/play/"
xvfb_start "$work" "$screen"
(cd "$work/play" && exec env XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
  QT_SCALE_FACTOR="$scale" PULSE_SERVER=unix:/nonexistent "$build/ui/kuvela-game") &
app_pid=$!
window=$(x_window_named KuvelaVer3.1)
[ -n "$window" ] || { echo "no game window" >&2; exit 1; }
sleep 1  # the first paint
import -window "$window" -strip "$out"
identify "$out"
