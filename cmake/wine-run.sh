#!/bin/sh
# SPDX-License-Identifier: MIT
# How ctest runs a cross-built program: under Wine (the first argument),
# with the program's own output and exit status. When the status is not 0 it
# says so on stderr, so that a run in which Wine never started the program
# (nothing printed, a status of Wine's own) still reports what happened.
#
# A test that shows windows (ENVIRONMENT KUVELA_WINE_DESKTOP=1, RESOURCE_GROUPS
# desktop:1) runs on the desktop ctest handed it, "id:K,slots:1", one of
# those scripts/windows-test.sh made (KUVELA_WINE_DESKTOPS/desktop-K/env
# names its prefix and display). Run by a ctest that hands out no desktops,
# such tests take turns on the one prefix instead.
wine=$1
shift
if [ -n "${CTEST_RESOURCE_GROUP_0_DESKTOP:-}" ]; then
  id=${CTEST_RESOURCE_GROUP_0_DESKTOP#id:}
  id=${id%%,*}
  env_file=${KUVELA_WINE_DESKTOPS:-}/desktop-$id/env
  if [ -z "${KUVELA_WINE_DESKTOPS:-}" ] || [ ! -f "$env_file" ]; then
    echo "wine-run: desktop $id handed out, but no $env_file" \
      "(KUVELA_WINE_DESKTOPS=${KUVELA_WINE_DESKTOPS-unset})" >&2
    exit 2
  fi
  # shellcheck source=/dev/null
  . "$env_file"
  "$wine" "$@"
  status=$?
elif [ -n "${KUVELA_WINE_DESKTOP:-}" ]; then
  flock "${WINEPREFIX:-$HOME/.wine}/kuvela-desktop.lock" "$wine" "$@"
  status=$?
else
  "$wine" "$@"
  status=$?
fi
if [ "$status" -ne 0 ]; then
  echo "wine-run: '$wine $*' exited with status $status" \
    "(WINEDEBUG=${WINEDEBUG-unset}, WINEPREFIX=${WINEPREFIX-unset}, DISPLAY=${DISPLAY-unset})" >&2
fi
exit "$status"
