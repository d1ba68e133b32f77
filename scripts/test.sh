#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test: once in the normal
# build, once more built by clang, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a bounded libFuzzer run of each file and
# input parser, the Windows programs cross-built and tested under Wine, the
# browser build's programs tested under Node, and the Debian package, built,
# checked by lintian and run from an unpacked root.
#
# The stages need nothing of each other (the Windows and browser stages
# compare with the Linux build of the main stage, which they wait for), so
# they run side by side, each with its share of the cores, each into its own
# log; the summary at the end names every stage that failed, with the end of
# its log. One failed stage fails the run; the others still finish.
#
#   bash scripts/test.sh             every stage KUVELA_TEST_STAGES names
#   bash scripts/test.sh --stage S   the one stage S, here, without the log
#
#   KUVELA_TEST_STAGES   which stages to run (default "main clang asan fuzz windows web package")
#   KUVELA_TEST_AT_ONCE  how many stages run side by side (default: half the
#                        cores, at least 2)
#   KUVELA_JOBS          parallel jobs of one stage's build and tests
#                        (default: a share of the cores, see step_jobs)
#   KUVELA_TEST_LOGS     the folder of the stages' logs (default build-logs/)
#   KUVELA_STAGE_TIMEOUT seconds one stage may take before it is ended (default 5400)
#   KUVELA_FUZZ_SECONDS  seconds of fuzzing per target (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
all_stages="main clang asan fuzz windows web package"

# One stage, in the foreground.
stage_main() {
  echo "== build and test: $root/build"
  step_jobs
  KUVELA_BUILD_DIR="$root/build" bash "$root/scripts/build.sh" -DBUILD_TESTING=ON -DKUVELA_BUILD_BENCH=ON
  step_jobs
  ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs" --timeout 600
}

stage_clang() {
  # The whole tree, tests and benchmarks included, built by clang as well,
  # with its warnings as errors: the sources are not tied to one compiler.
  echo "== build and test with clang: $root/build-clang"
  step_jobs
  CC=clang-14 CXX=clang++-14 KUVELA_BUILD_DIR="$root/build-clang" bash "$root/scripts/build.sh" \
    -DBUILD_TESTING=ON -DKUVELA_BUILD_BENCH=ON
  step_jobs
  ctest --test-dir "$root/build-clang" --output-on-failure --parallel "$jobs" --timeout 600
}

stage_asan() {
  # Every test again with the sanitizers. Leak detection stays on for all of
  # them; the suppression file names only the system libraries that keep
  # blocks for the life of a process that shows a window, so a leak of our
  # own still fails a window test. (strict_string_checks stays off: it turns
  # libxkbcommon-x11's bounded strndup of a keymap name into a false
  # overflow under Xvfb.) The benchmarks would only measure the sanitizers.
  echo "== build and test under ASan/UBSan: $root/build-asan"
  step_jobs
  KUVELA_BUILD_DIR="$root/build-asan" bash "$root/scripts/build.sh" \
    -DKUVELA_SANITIZE=address,undefined -DBUILD_TESTING=ON -DKUVELA_BUILD_BENCH=OFF
  step_jobs
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1 \
  LSAN_OPTIONS=suppressions="$root/tests/reliability/lsan.supp":print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs" --timeout 1200
}

stage_fuzz() {
  # The fuzz targets need clang's libFuzzer; only they and the libraries
  # they reach are built here (the clang stage builds everything else).
  echo "== fuzz: $root/build-fuzz"
  step_jobs
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVELA_FUZZ=ON -DKUVELA_BUILD_UI=OFF \
    -DBUILD_TESTING=OFF -DKUVELA_BUILD_BENCH=OFF -DKUVELA_WERROR=ON -DKUVELA_SANITIZE=address,undefined
  cmake --build "$root/build-fuzz" --parallel "$jobs" \
    --target problem_file_fuzz progress_file_fuzz judge_input_fuzz options_fuzz digest_list_fuzz \
    upgrade_fuzz
  step_jobs
  bash "$root/fuzz/run.sh" "$root/build-fuzz" "${KUVELA_FUZZ_SECONDS:-60}"
}

stage_windows() {
  # windows.sh installs the Windows tools (MinGW-w64, Wine, NSIS) when they
  # are missing; the Linux build of the main stage is the reference the
  # Windows programs' output is compared with.
  echo "== Windows build and tests under Wine: $root/build-win"
  step_jobs
  KUVELA_WIN_BUILD_DIR="$root/build-win" bash "$root/scripts/windows.sh"
  step_jobs
  KUVELA_WIN_BUILD_DIR="$root/build-win" KUVELA_BUILD_DIR="$root/build" \
    bash "$root/scripts/windows-test.sh"
}

stage_web() {
  # web.sh installs emscripten when it is missing; the Linux build of the
  # main stage is again the reference.
  echo "== browser build and tests under Node: $root/build-web"
  step_jobs
  KUVELA_WEB_BUILD_DIR="$root/build-web" bash "$root/scripts/web.sh"
  step_jobs
  KUVELA_WEB_BUILD_DIR="$root/build-web" KUVELA_BUILD_DIR="$root/build" \
    bash "$root/scripts/web-test.sh"
}

stage_package() {
  # The Debian package: built, checked by lintian, unpacked and run.
  echo "== package: $root/dist"
  local deb
  step_jobs
  deb=$(KUVELA_PACKAGE_JOBS=$jobs bash "$root/scripts/package.sh")
  bash "$root/tests/package/check_package.sh" "$deb"
}

# The jobs of a stage's next step (its build, its tests): KUVELA_JOBS when
# it was given, else a share of the cores among the stages running at that
# moment (the run keeps their number in the file KUVELA_TEST_RUNNING), three
# halves of the cores over their number and at most all of them: stages do
# not compute all the time (they configure, link, wait for a window), and a
# stage left alone at the end has every core.
step_jobs() {
  local cores running
  if [ -n "$fixed_jobs" ]; then
    jobs=$fixed_jobs
  else
    cores=$(nproc)
    running=$(cat "${KUVELA_TEST_RUNNING:-/nonexistent}" 2>/dev/null || echo 1)
    [[ "$running" =~ ^[1-9][0-9]*$ ]] || running=1
    jobs=$((3 * cores / (2 * running)))
    if [ "$jobs" -gt "$cores" ]; then jobs=$cores; fi
    if [ "$jobs" -lt 1 ]; then jobs=1; fi
  fi
  export KUVELA_JOBS=$jobs
  echo "-- $jobs jobs"
}

export QT_QPA_PLATFORM=offscreen
fixed_jobs=${KUVELA_JOBS:-}

if [ "${1:-}" = "--stage" ]; then
  [[ " $all_stages " == *" ${2:-} "* ]] || { echo "test: no stage '${2:-}' (the stages: $all_stages)" >&2; exit 2; }
  "stage_$2"
  exit
fi

stages=${KUVELA_TEST_STAGES:-$all_stages}
for s in $stages; do
  [[ " $all_stages " == *" $s "* ]] || { echo "test: no stage '$s' (the stages: $all_stages)" >&2; exit 2; }
done

bash "$root/scripts/install-deps.sh"
# Every C and C++ source must be in the project's format before anything is
# built, so a change that skipped clang-format fails here and not in review.
bash "$root/scripts/check-format.sh"

# The longest first, so that it is not the one left running alone at the
# end; main early, as the Windows and browser stages wait for its build.
order=""
for s in windows main asan web clang fuzz package; do
  if [[ " $stages " == *" $s "* ]]; then order+="$s "; fi
done
read -r -a queue <<<"$order"
cores=$(nproc)
at_once=${KUVELA_TEST_AT_ONCE:-$((cores / 2 > 2 ? cores / 2 : 2))}
if [ "$at_once" -gt "${#queue[@]}" ]; then at_once=${#queue[@]}; fi
if [ "$at_once" -lt 1 ]; then at_once=1; fi
logs=${KUVELA_TEST_LOGS:-$root/build-logs}
limit=${KUVELA_STAGE_TIMEOUT:-5400}
mkdir -p "$logs"
export KUVELA_TEST_RUNNING=$logs/.running
echo 0 >"$KUVELA_TEST_RUNNING"

echo "== stages: ${queue[*]}; $at_once at once ($cores cores); logs in $logs"

declare -A stage_of=() started=()
failed=()
summary=()
run_start=$SECONDS

elapsed() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

start_stage() {
  local s=$1
  # A session of its own, so that an interrupted run ends the stage and all
  # it started (its X servers, Wine's servers, the browsers), and a bound on
  # its time, so that a stage that hangs fails the run instead of holding it.
  : >"$logs/$s.log"
  setsid timeout --kill-after=30 "$limit" \
    bash "$root/scripts/test.sh" --stage "$s" >>"$logs/$s.log" 2>&1 </dev/null &
  stage_of[$!]=$s
  echo "${#stage_of[@]}" >"$KUVELA_TEST_RUNNING"
  started[$s]=$SECONDS
  echo "-- $s started (log $logs/$s.log)"
  # A stage run alone shows its log as it grows.
  if [ "${#queue[@]}" -eq 1 ]; then tail -n +1 -f --pid="$!" "$logs/$s.log" & fi
}

end_all() {
  local pid
  for pid in "${!stage_of[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  for pid in "${!stage_of[@]}"; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap 'echo "test: interrupted; ending the stages" >&2; end_all; exit 130' INT TERM

next=0
while [ "$next" -lt "${#queue[@]}" ] || [ "${#stage_of[@]}" -gt 0 ]; do
  while [ "$next" -lt "${#queue[@]}" ] && [ "${#stage_of[@]}" -lt "$at_once" ]; do
    start_stage "${queue[$next]}"
    next=$((next + 1))
  done
  done_pid=""
  status=0
  wait -n -p done_pid "${!stage_of[@]}" || status=$?
  [ -n "$done_pid" ] || continue
  [ -n "${stage_of[$done_pid]:-}" ] || continue
  s=${stage_of[$done_pid]}
  unset "stage_of[$done_pid]"
  echo "${#stage_of[@]}" >"$KUVELA_TEST_RUNNING"
  took=$(elapsed $((SECONDS - ${started[$s]})))
  if [ "$status" -eq 0 ]; then
    echo "-- $s passed in $took"
    summary+=("$(printf '%-8s passed  %s' "$s" "$took")")
  else
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      why="ended after ${limit} s"
    else
      why="status $status"
    fi
    echo "!! $s FAILED ($why) after $took; the end of $logs/$s.log:"
    tail -n 60 "$logs/$s.log" | sed "s/^/   $s| /"
    failed+=("$s")
    summary+=("$(printf '%-8s FAILED  %s (%s, log %s)' "$s" "$took" "$why" "$logs/$s.log")")
  fi
done

echo "== summary, $(elapsed $((SECONDS - run_start))) in all:"
printf '   %s\n' "${summary[@]}"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "test: failed: ${failed[*]}" >&2
  exit 1
fi
echo "test: every stage passed"
