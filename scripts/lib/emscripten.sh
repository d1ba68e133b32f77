# SPDX-License-Identifier: MIT
# Sourced by the scripts of the browser build: emscripten_env sets up the
# environment Debian's emscripten needs. Its compiler is a Node program that
# takes acorn from Debian's Node modules, which a Node on PATH that is not
# Debian's would not find. (Its system libraries come prebuilt, in a cache
# it never rebuilds, so nothing is compiled on first use.)
emscripten_env() {
  case ":${NODE_PATH:-}:" in
    *:/usr/share/nodejs:*) ;;
    *) export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} ;;
  esac
}
