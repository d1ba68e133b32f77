#!/bin/sh
# SPDX-License-Identifier: MIT
# How ctest runs a cross-built program: under Wine (the first argument),
# with the program's own output and exit status. When the status is not 0 it
# says so on stderr, so that a run in which Wine never started the program
# (nothing printed, a status of Wine's own) still reports what happened.
wine=$1
shift
"$wine" "$@"
status=$?
if [ "$status" -ne 0 ]; then
  echo "wine-run: '$wine $*' exited with status $status" \
    "(WINEDEBUG=${WINEDEBUG-unset}, WINEPREFIX=${WINEPREFIX-unset})" >&2
fi
exit "$status"
