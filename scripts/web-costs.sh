#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints what the browser page costs beside the smallest emscripten page
# with one canvas: time from request to first board, and the bytes of a
# first visit, plain and gzip-compressed. Figures only, no pass or fail.
#   bash scripts/web-costs.sh [BUILD_FOLDER] [RUNS]     (default build-web, 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-web}" && pwd)
runs=${2:-7}
if [ ! -f "$build/web/minimal/minimal.js" ]; then
  cmake --build "$build" -j3 --target kuvela_web_site kuvela_web_minimal
fi
modules=${KUVELA_WEB_TEST_MODULES:-${XDG_CACHE_HOME:-$HOME/.cache}/kuvela/web-tests}
if [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  mkdir -p "$modules"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$modules/"
  (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
cd "$root/tests/web"
NODE_PATH="$modules/node_modules" timeout --kill-after=10 600 \
  node costs.js "$build/web/site" "$build/web/minimal" "$runs"
