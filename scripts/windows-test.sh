#!/usr/bin/env bash
# Runs the Windows build's tests under Wine, in a fresh Wine prefix in a
# temporary folder that asks for no network and no add-on downloads:
#   1. the cross-built tests of build-win/ (ctest runs each .exe under Wine);
#   2. kuvela-tool.exe judge against the Linux kuvela-tool on one large
#      seeded case file, and the CP932 converter on every one- and two-byte
#      sequence: the outputs must be byte-identical.
# Everything the script starts (Xvfb, Wine's server) it ends by its PID.
#
#   KUVELA_WIN_BUILD_DIR  the cross build, made by scripts/windows.sh (default build-win/)
#   KUVELA_BUILD_DIR      the Linux build to compare with (default build/, or a
#                         window-less build-linux-reference/ when there is none;
#                         the programs compared are built there when missing)
#   KUVELA_JUDGE_CASES    cases in the judge comparison (default 100000)
#   KUVELA_JOBS           parallel jobs (default: all cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_WIN_BUILD_DIR:-$root/build-win}
linux_build=${KUVELA_BUILD_DIR:-$root/build}
cases=${KUVELA_JUDGE_CASES:-100000}
jobs=${KUVELA_JOBS:-$(nproc)}

if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "windows-test: no Windows build in $build (run scripts/windows.sh first)" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kuvela-wine-XXXXXX")
xvfb_pid=""
server_pid=""
cleanup() {
  local status=$?
  if [ -n "$server_pid" ]; then
    wineserver -k 2>/dev/null || true
    # wineserver -k asks; the PID makes sure.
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

# An X server of our own for the programs that open windows; -noreset keeps
# it serving while the last of them leaves and the next arrives.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" &
xvfb_pid=$!
read -r -t 60 display <"$work/display"
export DISPLAY=":$display"

# The prefix: 64-bit, quiet, no Mono or Gecko to look for, no menu entries
# or file associations written into the user's desktop, and a proxy that
# goes nowhere should anything still try the network.
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 no_proxy=
mkdir -p "$WINEPREFIX"
# Wine's server in the foreground of a background job, so its PID is ours;
# it stays up between the test programs (-p) instead of starting anew.
wineserver -f -p &
server_pid=$!
socket_dir=$(printf '/tmp/.wine-%d/server-%x-%x' "$(id -u)" \
  "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
for _ in $(seq 100); do [ -S "$socket_dir/socket" ] && break; sleep 0.1; done
echo "== Wine prefix $WINEPREFIX (display $DISPLAY)"
# Bounded, as every step here, so that a Wine that hangs fails the run.
timeout 300 wineboot -i >/dev/null 2>&1

# The zip as a user unpacks it, for the test that runs the game from it.
if [ -f "$build/dist/kuvela-win64.zip" ]; then
  unzip -q "$build/dist/kuvela-win64.zip" -d "$work/unzipped"
  KUVELA_UNZIPPED=$(winepath -w "$work/unzipped/Kuvela")
  export KUVELA_UNZIPPED
fi

echo "== cross-built tests under Wine: $build"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600

echo "== Linux and Windows programs on the same input"
if [ ! -f "$linux_build/build.ninja" ]; then
  # No Linux build yet: one of its own, without the Qt window, whose
  # packages the Windows tools do not include.
  linux_build=$root/build-linux-reference
  cmake -S "$root" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVELA_WERROR=ON \
    -DKUVELA_BUILD_UI=OFF -DKUVELA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$linux_build" --parallel "$jobs" --target kuvela-tool judge_cases cp932_table
# compare WHAT INPUT LINUX-PROGRAM WINDOWS-PROGRAM [ARGS...]: both programs
# with the same arguments and input must exit 0 with the same bytes.
compare() {
  local what=$1 input=$2 linux=$3 windows=$4
  shift 4
  local linux_rc=0 windows_rc=0
  timeout 600 "$linux" "$@" <"$input" >"$work/linux.out" || linux_rc=$?
  timeout 600 wine "$windows" "$@" <"$input" >"$work/windows.out" || windows_rc=$?
  if [ "$linux_rc" -ne 0 ] || [ "$windows_rc" -ne 0 ]; then
    echo "windows-test: $what: exit status $linux_rc on Linux, $windows_rc on Windows" >&2
    return 1
  fi
  if ! cmp "$work/linux.out" "$work/windows.out"; then
    echo "windows-test: $what: the outputs differ" >&2
    return 1
  fi
  echo "$what: $(stat -c %s "$input") bytes in, $(stat -c %s "$work/linux.out") bytes out, identical"
}
"$linux_build/tests/tools/judge_cases" "$cases" 31 >"$work/cases.txt"
compare "judge, $cases cases" "$work/cases.txt" \
  "$linux_build/tools/kuvela-tool" "$build/tools/kuvela-tool.exe" judge
: >"$work/nothing"
compare "CP932 to UTF-8 of every 1- and 2-byte sequence" "$work/nothing" \
  "$linux_build/tests/files/cp932_table" "$build/tests/files/cp932_table.exe"
