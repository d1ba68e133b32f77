#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Bounded libFuzzer run of every target in a build made with -DKUVELA_FUZZ=ON.
#
#   bash fuzz/run.sh BUILD_DIR [SECONDS]
#
# Each target starts from its seed corpus (fuzz/corpus/<name>) and the kept
# crash inputs (fuzz/regressions/<name>), grows a working corpus under
# BUILD_DIR/fuzz-work, and stops after SECONDS (default 60). A crash, a leak,
# an input slower than the timeout or a run over the memory limit fails the
# script and leaves the input in BUILD_DIR/fuzz-work/<name>/artifacts; copy
# it to fuzz/regressions/<name>/ so that ctest replays it from then on.
# The targets run side by side, $KUVELA_JOBS at once (default: all cores).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-60}
jobs=${KUVELA_JOBS:-$(nproc)}
summary="$build/fuzz-work/summary.txt"
mkdir -p "$build/fuzz-work"
: >"$summary"

# One target's run: its own folders, log and line of the summary.
fuzz_one() {
  local name=$1 bin="$build/fuzz/${1}_fuzz" work="$build/fuzz-work/$1" rc execs line cov ft units
  mkdir -p "$work/corpus" "$work/artifacts"
  local log="$work/log.txt"
  set +e
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=512 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
      "$work/corpus" "$here/corpus/$name" "$here/regressions/$name" >"$log" 2>&1
  rc=$?
  set -e
  # Executions and coverage from libFuzzer's final statistics and last status line.
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  line=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$line" | grep -o '[0-9]*$' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$line" | grep -o '[0-9]*$' || true)
  units=$(ls "$work/corpus" | wc -l)
  printf '%-14s rc=%d executions=%s coverage_edges=%s features=%s corpus=%s\n' \
    "$name" "$rc" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$units" >"$work/summary.txt"
  echo "$rc" >"$work/status"
}

# Each target fuzzes on one core for its seconds, so they run side by side,
# as many at once as there are jobs: the run's time, not each target's.
names=(problem_file judge_input progress_file options digest_list upgrade)
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "-- fuzzing $name for ${seconds}s"
  rm -f "$build/fuzz-work/$name/status"
  fuzz_one "$name" &
done
wait

status=0
for name in "${names[@]}"; do
  work="$build/fuzz-work/$name"
  rc=$(cat "$work/status" 2>/dev/null || echo "no status")
  tee -a "$summary" <"$work/summary.txt" || echo "$name: no summary" | tee -a "$summary"
  if [ "$rc" != 0 ]; then
    echo "!! $name failed; last lines of $work/log.txt:"
    tail -n 40 "$work/log.txt"
    ls -l "$work/artifacts"
    status=1
  fi
done
exit "$status"
