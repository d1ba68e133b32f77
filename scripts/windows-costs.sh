#!/usr/bin/env bash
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

cmake --build "$build" --target kuvela_dist kuvela_cost_probe >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/kuvela-wine-costs-XXXXXX")
xvfb_pid=""
server_pid=""
cleanup() {
  local status=$?
  if [ -n "$server_pid" ]; then
    wineserver -k 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" &
xvfb_pid=$!
read -r display <"$work/display"
export DISPLAY=":$display"
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 no_proxy=
mkdir -p "$WINEPREFIX"
wineserver -f -p &
server_pid=$!
wineboot -i >/dev/null 2>&1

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
