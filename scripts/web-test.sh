#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the browser build's tests:
#   1. the core, files, play and puzzle tests of build-web/ under Node (ctest
#      runs each .js through Node; tests/CMakeLists.txt names what is left
#      out there and why);
#   2. kuvela-tool judge under Node against the Linux kuvela-tool on one
#      large seeded case file, `check` of the bundled collection, `show`
#      of a problem with Japanese texts, and the CP932 converter on every one- and two-byte sequence: the outputs must
#      be byte-identical;
#   3. the page's own tests, tests/web/run.sh, when the tree has them: run
#      with the build folder as their argument, KUVELA_WEB_BUILD_DIR and
#      KUVELA_WEB_SITE_DIR (dist/kuvela-web/, made by scripts/web.sh) set.
#
#   KUVELA_WEB_BUILD_DIR  the browser build, made by scripts/web.sh (default build-web/)
#   KUVELA_BUILD_DIR      the Linux build to compare with (default build/, or a
#                         window-less build-linux-reference/ when there is none;
#                         the programs compared are built there when missing)
#   KUVELA_JUDGE_CASES    cases in the judge comparison (default 100000)
#   KUVELA_JOBS           parallel jobs (default: all cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_WEB_BUILD_DIR:-$root/build-web}
linux_build=${KUVELA_BUILD_DIR:-$root/build}
cases=${KUVELA_JUDGE_CASES:-100000}
jobs=${KUVELA_JOBS:-$(nproc)}

if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "web-test: no browser build in $build (run scripts/web.sh first)" >&2
  exit 2
fi
# The Node the build runs its programs with, and its flags.
node=$(sed -n 's/^KUVELA_NODE:[A-Z]*=//p' "$build/CMakeCache.txt")
node_flags=$(sed -n 's/^KUVELA_NODE_FLAGS:[A-Z]*=//p' "$build/CMakeCache.txt" | tr ';' ' ')

work=$(mktemp -d "${TMPDIR:-/tmp}/kuvela-web-XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== tests under Node: $build"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600

echo "== Linux and Node programs on the same input"
if [ ! -f "$linux_build/build.ninja" ]; then
  # No Linux build yet: one of its own, without the Qt window.
  linux_build=$root/build-linux-reference
  cmake -S "$root" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVELA_WERROR=ON \
    -DKUVELA_BUILD_UI=OFF -DKUVELA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$linux_build" --parallel "$jobs" --target kuvela-tool judge_cases cp932_table
# compare WHAT INPUT LINUX-PROGRAM NODE-PROGRAM [ARGS...]: both programs
# with the same arguments and input must exit 0 with the same bytes on
# standard output and on standard error. The
# browser build's terminal text is UTF-8, so the Linux one runs under a
# UTF-8 locale.
compare() {
  local what=$1 input=$2 linux=$3 web=$4
  shift 4
  local linux_rc=0 web_rc=0
  LC_ALL=C.UTF-8 timeout 600 "$linux" "$@" <"$input" >"$work/linux.out" 2>"$work/linux.err" ||
    linux_rc=$?
  # shellcheck disable=SC2086  # the flags are words
  timeout 600 "$node" $node_flags "$web" "$@" <"$input" >"$work/web.out" 2>"$work/web.err" ||
    web_rc=$?
  if [ "$linux_rc" -ne 0 ] || [ "$web_rc" -ne 0 ]; then
    echo "web-test: $what: exit status $linux_rc on Linux, $web_rc under Node" >&2
    return 1
  fi
  if ! cmp "$work/linux.out" "$work/web.out" || ! cmp "$work/linux.err" "$work/web.err"; then
    echo "web-test: $what: the outputs differ" >&2
    return 1
  fi
  echo "$what: $(stat -c %s "$input") bytes in, $(stat -c %s "$work/linux.out") bytes out," \
    "$(stat -c %s "$work/linux.err") on errors, identical"
}
"$linux_build/tests/tools/judge_cases" "$cases" 31 >"$work/cases.txt"
compare "judge, $cases cases" "$work/cases.txt" \
  "$linux_build/tools/kuvela-tool" "$build/tools/kuvela-tool.js" judge
: >"$work/nothing"
compare "check of the bundled collection" "$work/nothing" \
  "$linux_build/tools/kuvela-tool" "$build/tools/kuvela-tool.js" \
  check "$root/assets/kuvela31.PZL" "$root/assets/kuvela31.DAT"
compare "show of problem 7, its Japanese texts" "$work/nothing" \
  "$linux_build/tools/kuvela-tool" "$build/tools/kuvela-tool.js" show "$root/assets/kuvela31.PZL" 7
compare "CP932 to UTF-8 of every 1- and 2-byte sequence" "$work/nothing" \
  "$linux_build/tests/files/cp932_table" "$build/tests/files/cp932_table.js"

if [ -f "$root/tests/web/run.sh" ]; then
  echo "== the page's tests: tests/web/run.sh"
  KUVELA_WEB_BUILD_DIR="$build" KUVELA_WEB_SITE_DIR="$root/dist/kuvela-web" \
    bash "$root/tests/web/run.sh" "$build"
fi
