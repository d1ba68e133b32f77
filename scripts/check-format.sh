#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks every tracked C and C++ source against .clang-format with the one
# clang-format the project pins (a different release formats differently).
# Lists the files that differ and exits 1 if there are any; fix them with
#   clang-format-14 -i FILE...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
format=${KUVELA_CLANG_FORMAT:-clang-format-14}

if ! command -v "$format" >/dev/null; then
  echo "check-format: $format not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

cd "$root"
mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' '*.hxx')

offenders=()
for f in "${files[@]}"; do
  if ! "$format" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
    offenders+=("$f")
  fi
done

if [ ${#offenders[@]} -gt 0 ]; then
  echo "check-format: ${#offenders[@]} of ${#files[@]} files differ from .clang-format ($format):" >&2
  printf '  %s\n' "${offenders[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files match .clang-format ($format)"
