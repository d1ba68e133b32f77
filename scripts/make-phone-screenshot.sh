#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/screenshot-phone.png, the README's picture of the page on a
# phone: the built site (scripts/web.sh) in headless Chromium as a touch
# screen of 390 x 844 page pixels at ratio 2, on the basic set's first
# problem. Run after a browser build when the page's layout or the
# collection's first problem changes. Needs Chromium and the page tests'
# packages (tests/web/run.sh installs both).
#
#   make-phone-screenshot.sh [SITE]  the site or the browser build holding
#                                    it (default dist/kuvela-web/, then
#                                    build-web/web/site/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=""
for candidate in "${1:-}" "${1:-}/web/site" "$root/dist/kuvela-web" "$root/build-web/web/site"; do
  if [ -n "$candidate" ] && [ -f "$candidate/index.html" ]; then
    site=$(cd "$candidate" && pwd)
    break
  fi
done
[ -n "$site" ] || { echo "make-phone-screenshot: no site (run scripts/web.sh first)" >&2; exit 2; }
modules=${KUVELA_WEB_TEST_MODULES:-${XDG_CACHE_HOME:-$HOME/.cache}/kuvela/web-tests}
if [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  mkdir -p "$modules"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$modules/"
  (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
out=$root/docs/screenshot-phone.png
cd "$root/tests/web"
NODE_PATH="$modules/node_modules" timeout --kill-after=10 120 node screenshot.js "$site" "$out" 390 844 2
ls -l "$out"
