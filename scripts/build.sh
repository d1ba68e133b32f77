#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds the project into build/ (or $KUVELA_BUILD_DIR), with
# warnings as errors, with $KUVELA_JOBS jobs (default: all cores). Two builds
# of one folder take turns: the test command's Windows and browser stages
# build the Linux programs they compare with in the main stage's folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_BUILD_DIR:-$root/build}
mkdir -p "$build"
exec 9>"$build/.kuvela-build-lock"
flock 9
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVELA_WERROR=ON "$@"
cmake --build "$build" --parallel "${KUVELA_JOBS:-$(nproc)}"
