# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the Windows build: a fresh Wine prefix in a
# temporary folder that asks for no network and no add-on downloads, with a
# Wine server whose PID is ours, and more such prefixes for the tests that
# each need a desktop of their own.
#   wine_start WORK  makes the prefix WORK/prefix, starts its server, waits
#                    for it and boots the prefix; needs DISPLAY (xvfb.sh).
#   wine_desktops WORK N
#                    N more prefixes, WORK/desktop-K/prefix for K = 0..N-1,
#                    each booted with a server of its own and an X server
#                    of its own (xvfb.sh); writes
#                    WORK/desktop-K/env (the WINEPREFIX and DISPLAY of
#                    desktop K, read by cmake/wine-run.sh) and the ctest
#                    resource file WORK/desktops.json that hands them out.
#   wine_stop        ends every server by its PID (session_trap calls it).

wine_server_pids=()
wine_server_prefixes=()

# The server in the foreground of a background job, so its PID is ours; it
# stays up between the programs (-p) instead of starting anew. A program
# started before its socket is there would start a server of its own, so
# this waits for the socket.
wine_server_start() {
  local prefix=$1 server_dir socket s
  WINEPREFIX=$prefix wineserver -f -p &
  wine_server_pids+=($!)
  wine_server_prefixes+=("$prefix")
  # The server's folder: /tmp/.wine-UID/server-DEV-INODE, or, as Debian's
  # Wine 8 makes it, /tmp/wine-XXXXXX/server-DEV-INODE.
  server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$prefix")" "$(stat -c %i "$prefix")")
  socket=""
  for _ in $(seq 100); do
    for s in /tmp/.wine-"$(id -u)"/"$server_dir"/socket /tmp/wine-*/"$server_dir"/socket; do
      if [ -S "$s" ]; then socket=$s; fi
    done
    [ -n "$socket" ] && return 0
    sleep 0.1
  done
  echo "wine: no socket of the server for $prefix after 10 s; going on" >&2
}

wine_start() {
  local work=$1
  # 64-bit, quiet, no Mono or Gecko to look for, no menu entries or file
  # associations written into the user's desktop, and a proxy that goes
  # nowhere should anything still try the network.
  export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 no_proxy=
  mkdir -p "$WINEPREFIX"
  wine_server_start "$WINEPREFIX"
  wine_boot "$WINEPREFIX" "$work/wineboot.log"
}

# Booting starts the prefix's lasting processes (services, the desktop's
# explorer) with their output in the log: started later by a test instead,
# they would hold its output open, and ctest would wait for them.
# Bounded, so that a Wine that hangs fails the run; what it said is shown
# when it fails.
wine_boot() {
  local prefix=$1 log=$2 boot_status=0
  WINEPREFIX=$prefix timeout 300 wineboot -i >"$log" 2>&1 </dev/null || boot_status=$?
  if [ "$boot_status" -ne 0 ]; then
    echo "wine: wineboot -i of $prefix exited with status $boot_status:" >&2
    cat "$log" >&2
    return 1
  fi
}

# Each desktop has its own server, so the named objects of one (the game's
# single-copy mutex) do not reach another, and its own X server, so the
# screenshots and clicks of one do not land on another's windows. They boot
# side by side.
wine_desktops() {
  local work=$1 count=$2 k prefix display_before=$DISPLAY resources pids=() status=0
  resources='{"version":{"major":1,"minor":0},"local":[{"desktop":['
  for ((k = 0; k < count; k++)); do
    prefix=$work/desktop-$k/prefix
    mkdir -p "$prefix"
    xvfb_start "$work/desktop-$k" 1280x1024x24
    wine_server_start "$prefix"
    printf "WINEPREFIX='%s'\nDISPLAY='%s'\nexport WINEPREFIX DISPLAY\n" "$prefix" "$DISPLAY" \
      >"$work/desktop-$k/env"
    wine_boot "$prefix" "$work/desktop-$k/wineboot.log" &
    pids+=($!)
    if [ "$k" -gt 0 ]; then resources+=","; fi
    resources+="{\"id\":\"$k\",\"slots\":1}"
  done
  export DISPLAY=$display_before
  for k in "${!pids[@]}"; do wait "${pids[$k]}" || status=1; done
  echo "$resources]}]}" >"$work/desktops.json"
  return "$status"
}

wine_stop() {
  local k pid
  for k in "${!wine_server_pids[@]}"; do
    WINEPREFIX=${wine_server_prefixes[$k]} wineserver -k 2>/dev/null || true
  done
  # wineserver -k asks; the PIDs make sure.
  for pid in "${wine_server_pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wine_server_pids=()
  wine_server_prefixes=()
}
