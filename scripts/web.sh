#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the browser version with Debian's emscripten into build-web/ (or
# $KUVELA_WEB_BUILD_DIR), installing emscripten first when it is missing:
# the shared layers, kuvela-tool and the tests as Node programs (run by
# scripts/web-test.sh), and the page when web/ is there. Extra arguments go
# to CMake's configure step.
#
# The page's site: when the build defines the target kuvela_web_site
# (web/CMakeLists.txt), it is built and the folder it fills, the whole
# static site (index.html, the .js and .wasm, the data it fetches), is
# copied to dist/kuvela-web/ and zipped as dist/kuvela-web.zip with the
# folder kuvela-web/ at its top. The folder is ${build}/web/site unless the
# build caches another as KUVELA_WEB_SITE_DIR.
#
#   KUVELA_WEB_BUILD_DIR  the build folder (default build-web/)
#   KUVELA_JOBS           parallel jobs (default: all cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUVELA_WEB_BUILD_DIR:-$root/build-web}
jobs=${KUVELA_JOBS:-$(nproc)}
. "$root/scripts/lib/apt.sh"
. "$root/scripts/lib/emscripten.sh"

packages=(
  cmake ninja-build
  emscripten nodejs
  googletest
  zip
)
apt_install_missing "${packages[@]}"
emscripten_env

emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUVELA_WERROR=ON \
  -DBUILD_TESTING=ON "$@"
cmake --build "$build" --parallel "$jobs"

# grep reads the whole list: one that stopped at the first match (-q) could
# end ninja by SIGPIPE, and pipefail would take the site for missing.
if ! cmake --build "$build" --target help | grep '^kuvela_web_site:' >/dev/null; then
  echo "web: no page in this tree (web/ defines none); the Node programs are in $build"
  exit 0
fi
cmake --build "$build" --parallel "$jobs" --target kuvela_web_site
site=$(sed -n 's/^KUVELA_WEB_SITE_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
site=${site:-$build/web/site}
if [ ! -f "$site/index.html" ]; then
  echo "web: the site folder $site has no index.html" >&2
  exit 1
fi
rm -rf "$root/dist/kuvela-web" "$root/dist/kuvela-web.zip"
mkdir -p "$root/dist"
cp -r "$site" "$root/dist/kuvela-web"
(cd "$root/dist" && find kuvela-web -print | LC_ALL=C sort | zip -q -X kuvela-web.zip -@)
ls -l "$root/dist/kuvela-web.zip"
du -sh "$root/dist/kuvela-web"
