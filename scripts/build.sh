#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds the project into build/ (or $KUVELA_BUILD_DIR), with
# warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVELA_WERROR=ON "$@"
cmake --build "$build" --parallel "$(nproc)"
