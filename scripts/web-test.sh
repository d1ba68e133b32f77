#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the browser build's tests:
#   1. the core, files, play and puzzle tests of build-web/ under Node (ctest
#      runs each .js through Node; tests/CMakeLists.txt names what is left
#      out there and why);
#   2. kuvela-tool judge under Node against the Linux kuvela-tool on one
#      large seeded case file, `check` of the bundled collection, `show`
#      of a problem with Japanese texts, and the CP932 converter on every one- and two-byte sequence: the outputs must
#      be byte-identical; then the tool once more under plain `node`, with
#      no flag, as a user runs it;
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
. "$root/scripts/lib/same_output.sh"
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
reference_build "$root" "$linux_build" "$jobs"
same_output_work=$work
same_output_where="under Node"
same_output_streams="out err"
run_other() {
  # shellcheck disable=SC2086  # the flags are words
  timeout 600 "$node" $node_flags "$@"
}
same_output_tool_and_table "$build" .js "$cases"
same_output "check of the bundled collection" "$work/nothing" \
  "$linux_build/tools/kuvela-tool" "$build/tools/kuvela-tool.js" \
  check "$root/assets/kuvela31.PZL" "$root/assets/kuvela31.DAT"
same_output "show of problem 7, its Japanese texts" "$work/nothing" \
  "$linux_build/tools/kuvela-tool" "$build/tools/kuvela-tool.js" show "$root/assets/kuvela31.PZL" 7

# As a user runs it, `node kuvela-tool.js` with no flag at all, whatever
# KUVELA_NODE_FLAGS holds: the tool starts and gives the Linux tool's bytes.
echo "== kuvela-tool under plain node"
run_other() { timeout 600 "$node" "$@"; }
same_output_where="under plain node"
same_output "--version under plain node" "$work/nothing" \
  "$linux_build/tools/kuvela-tool" "$build/tools/kuvela-tool.js" --version
same_output "show of problem 7 under plain node" "$work/nothing" \
  "$linux_build/tools/kuvela-tool" "$build/tools/kuvela-tool.js" show "$root/assets/kuvela31.PZL" 7
same_output "judge, $cases cases, under plain node" "$work/cases.txt" \
  "$linux_build/tools/kuvela-tool" "$build/tools/kuvela-tool.js" judge

if [ -f "$root/tests/web/run.sh" ]; then
  echo "== the page's tests: tests/web/run.sh"
  KUVELA_WEB_BUILD_DIR="$build" KUVELA_WEB_SITE_DIR="$root/dist/kuvela-web" \
    bash "$root/tests/web/run.sh" "$build"
fi
