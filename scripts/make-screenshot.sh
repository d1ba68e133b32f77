#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/screenshot.png, the picture of the AppStream listing and the
# README: the built game on the first problem of the bundled collection, on
# an Xvfb started here and ended by its PID. Run after a build when the
# window or the collection's first problem changes. Needs Xvfb, xwininfo
# (x11-utils) and ImageMagick's import.
#
#   KUVELA_BUILD_DIR   build folder of the game (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_BUILD_DIR:-$root/build}
. "$root/scripts/lib/xvfb.sh"
work=$(mktemp -d /tmp/kuvela-screenshot-XXXXXX)
session_trap "$work"

mkdir -p "$work/play" && mkdir -m 700 "$work/run"
cp "$root/assets/kuvela31.PZL" "$root/assets/kuvela31.DAT" "$work/play/"
xvfb_start "$work" 1024x768x24
(cd "$work/play" && exec env XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
  PULSE_SERVER=unix:/nonexistent "$build/ui/kuvela-game") &
app_pid=$!
window=$(x_window_named KuvelaVer3.1)
[ -n "$window" ] || { echo "no game window" >&2; exit 1; }
sleep 1  # the first paint
import -window "$window" -strip "$root/docs/screenshot.png"
identify "$root/docs/screenshot.png"
