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
work=$(mktemp -d /tmp/kuvela-screenshot-XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/play" && mkdir -m 700 "$work/run"
cp "$root/assets/kuvela31.PZL" "$root/assets/kuvela31.DAT" "$work/play/"
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
export DISPLAY=:$(head -n1 "$work/display")
(cd "$work/play" && exec env XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
  PULSE_SERVER=unix:/nonexistent "$build/ui/kuvela-game") &
game_pid=$!
window=""
for _ in $(seq 200); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"KuvelaVer3.1": \("/ { print $1; exit }')
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "no game window" >&2; exit 1; }
sleep 1  # the first paint
import -window "$window" -strip "$root/docs/screenshot.png"
identify "$root/docs/screenshot.png"
