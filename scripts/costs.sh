#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time, resident memory and click time of the game beside a minimal
# Qt 6 Widgets window, and beside the same window showing one Japanese label
# in the game's font, as medians of several runs and as ratios.
#
#   bash scripts/costs.sh [RUNS]        (default 15 runs of each)
#
#   KUVELA_BUILD_DIR       build folder of the game (default build/)
#   KUVELA_COST_PLATFORM   xcb (default: under an Xvfb the script starts and
#                          ends by its PID) or offscreen
#
# The programs carry the same probe (tests/reliability/cost_probe.hpp):
# start-up runs from the program's exec to the end of its first paint of the
# client area, memory is VmRSS half a second later, and the click is one left
# press on the client area, timed from the event to its handler's return, with
# the stone's pixel checked on the backing image. The game runs in a fresh play
# folder holding the bundled collection with sound off (a click would
# otherwise wait for the sound), its instance lock in a private runtime folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_BUILD_DIR:-$root/build}
runs=${1:-15}
platform=${KUVELA_COST_PLATFORM:-xcb}

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target kuvela-game kuvela_cost_probe kuvela_cost_minimal >/dev/null
game="$build/ui/kuvela_cost_probe"
minimal="$build/tests/reliability/kuvela_cost_minimal"

work=$(mktemp -d /tmp/kuvela-costs-XXXXXX)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/play" "$work/run"
chmod 700 "$work/run"
cp "$root/assets/kuvela31.PZL" "$work/play/"
sed '1s/.*/00000000\r/' "$root/assets/kuvela31.DAT" >"$work/play/kuvela31.DAT"

export XDG_RUNTIME_DIR="$work/run" PULSE_SERVER=unix:/nonexistent QT_QPA_PLATFORM="$platform"
if [ "$platform" = xcb ]; then
  display=:$(( (RANDOM % 400) + 100 ))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.05
  done
  export DISPLAY=$display
fi

# One run: prints "startup_ms rss_kib click_us", or fails if no stone showed.
run_once() {
  local line
  line=$(cd "$work/play" && timeout 60 "$@" 2>/dev/null | grep '^cost ')
  [[ "$line" == *"stone=1"* ]] || { echo "no stone after the click: $line" >&2; return 1; }
  sed -E 's/.*startup_ms=([0-9.]+) rss_kib=([0-9]+) click_us=([0-9.]+).*/\1 \2 \3/' <<<"$line"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

run_once "$minimal" >/dev/null  # warm the page cache for all
run_once "$minimal" --label >/dev/null
run_once "$game" >/dev/null
: >"$work/minimal.txt"
: >"$work/label.txt"
: >"$work/game.txt"
for _ in $(seq "$runs"); do
  run_once "$minimal" >>"$work/minimal.txt"
  run_once "$minimal" --label >>"$work/label.txt"
  run_once "$game" >>"$work/game.txt"
done

column_median() { awk -v c="$1" '{ print $c }' "$2" | median; }
report() {
  local column=$1 name=$2 unit=$3
  local m l g
  m=$(column_median "$column" "$work/minimal.txt")
  l=$(column_median "$column" "$work/label.txt")
  g=$(column_median "$column" "$work/game.txt")
  awk -v n="$name" -v u="$unit" -v m="$m" -v l="$l" -v g="$g" \
    'BEGIN { printf "%-22s %10.2f %10.2f %7.2fx %10.2f %7.2fx  %s\n", n, g, m, g / m, l, g / l, u }'
}
echo "platform $platform, $runs runs each, medians"
printf '%-22s %10s %10s %8s %10s %8s\n' "figure" "game" "minimal" "ratio" "+label" "ratio"
report 1 "start to first paint" ms
report 2 "resident memory" KiB
report 3 "click to stone" us
