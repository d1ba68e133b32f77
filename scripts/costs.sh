#!/usr/bin/env bash
# Start-up time, resident memory and click time of the game beside a minimal
# Qt 6 Widgets window, as medians of several runs and as ratios.
#
#   bash scripts/costs.sh [RUNS]        (default 15 runs of each)
#
#   KUVELA_BUILD_DIR       build folder of the game (default build/)
#   KUVELA_COST_PLATFORM   xcb (default: under an Xvfb the script starts and
#                          ends by its PID) or offscreen
#
# Both programs carry the same probe (tests/reliability/cost_probe.hpp):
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
cmake --build "$build" --target kuvela-game kuvela_cost_probe >/dev/null
game="$build/ui/kuvela_cost_probe"

work=$(mktemp -d /tmp/kuvela-costs-XXXXXX)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The minimal window: a widget the game's size that shows a white backing
# image and draws a black disc into it where it is clicked.
cat >"$work/minimal.cpp" <<'EOF'
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "tests/reliability/cost_probe.hpp"

class Minimal : public QWidget {
 public:
  Minimal() { resize(553, 355); }
  QImage image;

 protected:
  void resizeEvent(QResizeEvent*) override {
    image = QImage(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image); }
  void mousePressEvent(QMouseEvent* e) override {
    QPainter p(&image);
    p.setBrush(Qt::black);
    p.drawEllipse(e->position().toPoint(), 9, 9);
    update();
  }
};

int main(int argc, char** argv) {
  const long long t0 = kuvela::cost::StartTime(argv);
  QApplication app(argc, argv);
  Minimal w;
  kuvela::cost::Target target;
  target.client = [&w]() -> QWidget* { return &w; };
  target.image = [&w] { return &w.image; };
  target.click = [] { return QPoint(180, 180); };
  target.check = [] { return QPoint(183, 183); };
  new kuvela::cost::Probe(t0, target);
  w.show();
  return app.exec();
}
EOF
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -g -fPIC -I"$root" "$work/minimal.cpp" -o "$work/minimal" \
  $(pkg-config --cflags --libs Qt6Widgets)

mkdir -p "$work/play" "$work/run"
chmod 700 "$work/run"
cp "$root/assets/kuvela31.PZL" "$work/play/"
sed '1s/.*/00000000\r/' "$root/assets/kuvela31.DAT" >"$work/play/kuvela31.DAT"

export XDG_RUNTIME_DIR="$work/run" PULSE_SERVER=unix:/nonexistent QT_QPA_PLATFORM="$platform"
if [ "$platform" = xcb ]; then
  display=:$(( (RANDOM % 400) + 100 ))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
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
  line=$(cd "$work/play" && timeout 60 "$1" 2>/dev/null | grep '^cost ')
  [[ "$line" == *"stone=1"* ]] || { echo "no stone after the click: $line" >&2; return 1; }
  sed -E 's/.*startup_ms=([0-9.]+) rss_kib=([0-9]+) click_us=([0-9.]+).*/\1 \2 \3/' <<<"$line"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

run_once "$work/minimal" >/dev/null  # warm the page cache for both
run_once "$game" >/dev/null
: >"$work/minimal.txt"
: >"$work/game.txt"
for _ in $(seq "$runs"); do
  run_once "$work/minimal" >>"$work/minimal.txt"
  run_once "$game" >>"$work/game.txt"
done

report() {
  local column=$1 name=$2 unit=$3
  local m g
  m=$(awk -v c="$column" '{ print $c }' "$work/minimal.txt" | median)
  g=$(awk -v c="$column" '{ print $c }' "$work/game.txt" | median)
  awk -v n="$name" -v u="$unit" -v m="$m" -v g="$g" \
    'BEGIN { printf "%-22s %12.2f %12.2f %8.2fx  %s\n", n, g, m, g / m, u }'
}
echo "platform $platform, $runs runs each, medians"
printf '%-22s %12s %12s %9s\n' "figure" "game" "minimal" "ratio"
report 1 "start to first paint" ms
report 2 "resident memory" KiB
report 3 "click to stone" us
