# SPDX-License-Identifier: MIT
# Sourced by the scripts that hold another platform's programs to the Linux
# build's: the same arguments and input must give the same bytes.
#   reference_build ROOT BUILD JOBS  the Linux build to compare with: BUILD,
#                           or when it has not been configured a window-less
#                           ROOT/build-linux-reference; the programs compared
#                           are built there when missing, after any build of
#                           that folder under way. Sets linux_build.
#   same_output WHAT INPUT LINUX-PROGRAM OTHER-PROGRAM [ARGS...]
#                           runs both with ARGS and INPUT, the other through
#                           the caller's function `run_other PROGRAM ARGS...`;
#                           both must exit 0 with the same standard output
#                           and, where same_output_streams says "out err",
#                           the same standard error too. Writes in the
#                           folder same_output_work; names the other side
#                           by same_output_where ("under Node").
#   same_output_tool_and_table OTHER-BUILD SUFFIX CASES
#                           what every other platform is held to: its
#                           kuvela-tool judge on CASES seeded cases and its
#                           CP932 converter on every one- and two-byte
#                           sequence, the programs named with SUFFIX (.exe,
#                           .js), against those of linux_build. Leaves the
#                           cases in WORK/cases.txt and an empty input in
#                           WORK/nothing for the caller's own comparisons.
# The Linux side runs under a UTF-8 locale: the other builds' terminal
# text is UTF-8.

same_output_work=""
same_output_where=""
same_output_streams="out"

reference_build() {
  local root=$1 build=$2 jobs=$3
  linux_build=$build
  # A build of the folder that is under way (scripts/build.sh, the main
  # stage of the test command, or the other platform's stage) ends first;
  # the folder's lock is build.sh's.
  if [ -d "$build" ]; then exec 8>"$build/.kuvela-build-lock" && flock 8; fi
  if [ ! -f "$linux_build/build.ninja" ]; then
    exec 8>&-
    linux_build=$root/build-linux-reference
    mkdir -p "$linux_build"
    exec 8>"$linux_build/.kuvela-build-lock"
    flock 8
    if [ ! -f "$linux_build/build.ninja" ]; then
      cmake -S "$root" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVELA_WERROR=ON \
        -DKUVELA_BUILD_UI=OFF -DKUVELA_BUILD_BENCH=OFF >/dev/null
    fi
  fi
  cmake --build "$linux_build" --parallel "$jobs" --target kuvela-tool judge_cases cp932_table
  exec 8>&-
}

same_output() {
  local what=$1 input=$2 linux=$3 other=$4 w=$same_output_work
  shift 4
  local linux_rc=0 other_rc=0 s
  LC_ALL=C.UTF-8 timeout 600 "$linux" "$@" <"$input" >"$w/linux.out" 2>"$w/linux.err" ||
    linux_rc=$?
  run_other "$other" "$@" <"$input" >"$w/other.out" 2>"$w/other.err" || other_rc=$?
  if [ "$linux_rc" -ne 0 ] || [ "$other_rc" -ne 0 ]; then
    echo "$what: exit status $linux_rc on Linux, $other_rc $same_output_where" >&2
    cat "$w/other.err" >&2
    return 1
  fi
  for s in $same_output_streams; do
    if ! cmp "$w/linux.$s" "$w/other.$s"; then
      echo "$what: the outputs differ (standard $s)" >&2
      return 1
    fi
  done
  echo "$what: $(stat -c %s "$input") bytes in, $(stat -c %s "$w/linux.out") bytes out," \
    "identical $same_output_where"
}

same_output_tool_and_table() {
  local other_build=$1 suffix=$2 cases=$3 w=$same_output_work
  "$linux_build/tests/tools/judge_cases" "$cases" 31 >"$w/cases.txt"
  same_output "judge, $cases cases" "$w/cases.txt" \
    "$linux_build/tools/kuvela-tool" "$other_build/tools/kuvela-tool$suffix" judge
  : >"$w/nothing"
  same_output "CP932 to UTF-8 of every 1- and 2-byte sequence" "$w/nothing" \
    "$linux_build/tests/files/cp932_table" "$other_build/tests/files/cp932_table$suffix"
}
