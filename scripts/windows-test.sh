#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the Windows build's tests under Wine, in a fresh Wine prefix in a
# temporary folder that asks for no network and no add-on downloads:
#   1. the cross-built tests of build-win/ (ctest runs each .exe under Wine),
#      with Japanese, English and German locales for the installer's test;
#      those that show windows side by side, each on a desktop of its own
#      (a prefix with its own server and X server);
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
#   KUVELA_WINE_DESKTOP_COUNT  desktops for the tests that show windows, each a
#                         Wine prefix and an X server of its own, so that as
#                         many run at once (default: the jobs, at least 2 and
#                         at most 6)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_WIN_BUILD_DIR:-$root/build-win}
linux_build=${KUVELA_BUILD_DIR:-$root/build}
cases=${KUVELA_JUDGE_CASES:-100000}
jobs=${KUVELA_JOBS:-$(nproc)}
desktops=${KUVELA_WINE_DESKTOP_COUNT:-$((jobs < 2 ? 2 : jobs < 6 ? jobs : 6))}
. "$root/scripts/lib/xvfb.sh"
. "$root/scripts/lib/wine.sh"
. "$root/scripts/lib/same_output.sh"

if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "windows-test: no Windows build in $build (run scripts/windows.sh first)" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kuvela-wine-XXXXXX")
session_trap "$work"

# The system languages the installer's test switches between (LC_ALL of
# the programs it starts; Wine takes the Windows language from it): glibc
# locales made into the work folder, so the machine's own stay as they are.
# German stands for a language the installer does not have.
mkdir -p "$work/locales"
for l in ja_JP en_US de_DE; do
  localedef -i "$l" -f UTF-8 "$work/locales/$l.UTF-8"
done
export LOCPATH="$work/locales"

# An X server of our own for the programs that open windows, the prefix
# the tests without a window share, and the desktops of those with one.
xvfb_start "$work" 1280x1024x24
wine_start "$work"
wine_desktops "$work" "$desktops"
export KUVELA_WINE_DESKTOPS=$work
echo "== Wine prefix $WINEPREFIX (display $DISPLAY), $desktops desktops for the window tests"

# The zip as a user unpacks it, for the tests that run the game from its
# folders: Kuvela\ for the first set, Kuvela\NAME\ for each other one.
# Each desktop has its own, since the game writes its progress and its lock
# beside itself there.
if [ -f "$build/dist/kuvela-win64.zip" ]; then
  for ((k = 0; k < desktops; k++)); do
    unzip -q "$build/dist/kuvela-win64.zip" -d "$work/desktop-$k/unzipped"
    printf "KUVELA_UNZIPPED='%s'\nexport KUVELA_UNZIPPED\n" \
      "$(winepath -w "$work/desktop-$k/unzipped/Kuvela")" >>"$work/desktop-$k/env"
  done
fi

# A window test mostly waits for the program it drives, so the desktops
# come on top of the jobs: the long tests that compute do not keep the
# window tests waiting for a free job.
echo "== cross-built tests under Wine: $build"
ctest --test-dir "$build" --output-on-failure --parallel "$((jobs + desktops))" --timeout 600 \
  --resource-spec-file "$work/desktops.json"

echo "== Linux and Windows programs on the same input"
reference_build "$root" "$linux_build" "$jobs"
same_output_work=$work
same_output_where="on Windows"
# Standard output only: Wine may write notes of its own on standard error.
same_output_streams="out"
run_other() { timeout 600 wine "$@"; }
same_output_tool_and_table "$build" .exe "$cases"
