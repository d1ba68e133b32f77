#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser page's tests: bash tests/web/run.sh SITE_FOLDER [CASE...]
# (SITE_FOLDER: what the target kuvela_web_site writes, or dist/kuvela-web).
# Installs Chromium with apt-get and the pinned npm packages with `npm ci`
# when they are missing; the test itself starts and ends the static server
# and the browser by their PIDs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "${1:?usage: run.sh SITE_FOLDER [CASE...]}" && pwd)
shift

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v chromium >/dev/null; then
  as_root apt-get install -y chromium
fi
# The packages live outside the source tree (some carry C sources of their
# own), installed again whenever the lock file changes.
modules=${KUVELA_WEB_TEST_MODULES:-${XDG_CACHE_HOME:-$HOME/.cache}/kuvela/web-tests}
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" ||
   [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
cd "$here"
NODE_PATH="$modules/node_modules" exec timeout --kill-after=10 900 node page_test.js "$site" "$@"
