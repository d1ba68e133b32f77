# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the Windows build: a fresh Wine prefix in a
# temporary folder that asks for no network and no add-on downloads, with a
# Wine server whose PID is ours.
#   wine_start WORK  makes the prefix WORK/prefix, starts its server, waits
#                    for it and boots the prefix; needs DISPLAY (xvfb.sh).
#   wine_stop        ends the server by its PID (session_trap calls it).

wine_server_pid=""

wine_start() {
  local work=$1 server_dir socket s
  # 64-bit, quiet, no Mono or Gecko to look for, no menu entries or file
  # associations written into the user's desktop, and a proxy that goes
  # nowhere should anything still try the network.
  export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 no_proxy=
  mkdir -p "$WINEPREFIX"
  # The server in the foreground of a background job, so its PID is ours;
  # it stays up between the programs (-p) instead of starting anew.
  wineserver -f -p &
  wine_server_pid=$!
  # The server's folder: /tmp/.wine-UID/server-DEV-INODE, or, as Debian's
  # Wine 8 makes it, /tmp/wine-XXXXXX/server-DEV-INODE.
  server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
  socket=""
  for _ in $(seq 100); do
    for s in /tmp/.wine-"$(id -u)"/"$server_dir"/socket /tmp/wine-*/"$server_dir"/socket; do
      if [ -S "$s" ]; then socket=$s; fi
    done
    [ -n "$socket" ] && break
    sleep 0.1
  done
  if [ -z "$socket" ]; then
    echo "wine: no socket of the server for $WINEPREFIX after 10 s; wineboot goes on" >&2
  fi
  # Bounded, so that a Wine that hangs fails the run; what it said is shown
  # when it fails.
  local boot_status=0
  timeout 300 wineboot -i >"$work/wineboot.log" 2>&1 || boot_status=$?
  if [ "$boot_status" -ne 0 ]; then
    echo "wine: wineboot -i exited with status $boot_status:" >&2
    cat "$work/wineboot.log" >&2
    return 1
  fi
}

wine_stop() {
  if [ -n "$wine_server_pid" ]; then
    wineserver -k 2>/dev/null || true
    # wineserver -k asks; the PID makes sure.
    for _ in $(seq 50); do kill -0 "$wine_server_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$wine_server_pid" 2>/dev/null || true
    wait "$wine_server_pid" 2>/dev/null || true
    wine_server_pid=""
  fi
}
