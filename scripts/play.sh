#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what playing needs when it is missing, builds the game, and
# starts it on the bundled collection (in the per-user play folder the
# launcher prepares). The tests are not built here: scripts/test.sh does that.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" --play
bash "$root/scripts/build.sh" -DBUILD_TESTING=OFF -DKUVELA_BUILD_BENCH=OFF
exec "$root/build/ui/kuvela"
