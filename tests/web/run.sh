#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser page's tests: bash tests/web/run.sh FOLDER [CASE...]
# FOLDER is the site (what the target kuvela_web_site writes, or
# dist/kuvela-web/) or the browser build that holds it (web/site/, as
# scripts/web-test.sh passes it); without either, $KUVELA_WEB_SITE_DIR.
# Installs Chromium with apt-get and the pinned npm packages with `npm ci`
# when they are missing; the test itself starts and ends the static server
# and the browser by their PIDs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
given=${1:-${KUVELA_WEB_SITE_DIR:-}}
[ $# -gt 0 ] && shift
site=""
for candidate in "$given" "$given/web/site" "${KUVELA_WEB_SITE_DIR:-}"; do
  if [ -n "$candidate" ] && [ -f "$candidate/index.html" ]; then
    site=$(cd "$candidate" && pwd)
    break
  fi
done
if [ -z "$site" ]; then
  echo "run.sh: no site in '${given}' (usage: run.sh SITE_OR_BUILD_FOLDER [CASE...])" >&2
  exit 2
fi

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
# The test command's other stages may be installing at the same time: the
# turns of scripts/lib/apt.sh.
if ! command -v chromium >/dev/null; then
  (
    flock 7
    command -v chromium >/dev/null || as_root apt-get install -y chromium
  ) 7>"${TMPDIR:-/tmp}/kuvela-apt-$(id -u).lock"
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
