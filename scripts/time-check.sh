#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times kuvela-tool check of every bundled set with its progress file, one
# after the other on one core: plain, then with --warnings. Usage:
#   scripts/time-check.sh [TOOL] [CORE]
# (TOOL defaults to build/tools/kuvela-tool, CORE to 0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$root/build/tools/kuvela-tool}
core=${2:-0}
sets=("$root/assets/kuvela31.PZL")
for dir in "$root"/assets/sets/*/; do
  [[ -f $dir/kuvela31.PZL ]] && sets+=("$dir/kuvela31.PZL")
done
for mode in "" --warnings; do
  start=$(date +%s.%N)
  for pzl in "${sets[@]}"; do
    taskset -c "$core" "$tool" check $mode "$pzl" "${pzl%.PZL}.DAT" >/dev/null 2>&1 || true
  done
  end=$(date +%s.%N)
  printf 'check %-10s of %d sets on core %s: %.2f s\n' "${mode:-(plain)}" "${#sets[@]}" "$core" \
    "$(echo "$end - $start" | bc)"
done
