#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program's costs: the sizes of kuvela.exe (as shipped, stripped),
# the zip and the installer, and start-up time and memory under Wine beside
# the least Win32 program with a window (win32/tests/minimal_window.cpp), as
# ratios. Runs in a fresh Wine prefix on an Xvfb of its own, both ended by
# their PIDs. Needs a Windows build (scripts/windows.sh).
#
#   KUVELA_WIN_BUILD_DIR  the cross build (default build-win/)
#   KUVELA_COST_RUNS      start-ups of each program (default 9; medians)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_WIN_BUILD_DIR:-$root/build-win}
runs=${KUVELA_COST_RUNS:-9}
. "$root/scripts/lib/xvfb.sh"
. "$root/scripts/lib/wine.sh"

cmake --build "$build" --target kuvela_dist kuvela_cost_probe >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/kuvela-wine-costs-XXXXXX")
session_trap "$work"

xvfb_start "$work" 1280x1024x24
wine_start "$work"

size() { stat -c %s "$1"; }
echo "== sizes"
echo "kuvela.exe (stripped, as shipped): $(size "$build/dist/stage/Kuvela/kuvela.exe") bytes"
echo "kuvela-win64.zip: $(size "$build/dist/kuvela-win64.zip") bytes"
if [ -f "$build/dist/kuvela-setup.exe" ]; then
  echo "kuvela-setup.exe: $(size "$build/dist/kuvela-setup.exe") bytes"
fi

echo "== start-up to the first painted problem, and memory, under Wine ($runs runs each)"
mkdir -p "$work/play"
cp "$root/assets/kuvela31.PZL" "$root/assets/kuvela31.DAT" "$root/assets/kuvela31.wav" "$work/play/"
# Two warm-up runs first: the prefix's first programs pay for Wine's caches.
wine "$build/win32/kuvela_cost_probe.exe" "$(winepath -w "$work/play")" 2 >/dev/null
wine "$build/win32/kuvela_cost_probe.exe" "$(winepath -w "$work/play")" "$runs"
