# SPDX-License-Identifier: MIT
# Sourced by the scripts that show windows on an X server of their own.
#   xvfb_start WORK SCREEN  starts Xvfb with the screen SCREEN (e.g. 1024x768x24)
#                           on the first free display, through a pipe in the
#                           folder WORK; sets xvfb_pid and exports DISPLAY.
#                           Called again (another WORK), it starts another.
#   xvfb_stop               ends them by their PIDs (for the caller's EXIT trap).
#   x_window_named TITLE    waits up to a minute (a loaded machine may be
#                           slow) for a top-level window of that title and
#                           prints its id; nothing when none came.
#   session_trap WORK       at exit, and on INT or TERM, ends by their PIDs
#                           what the script started (the program in app_pid,
#                           Wine's server when wine.sh is sourced, the X
#                           server) and removes the folder WORK.

xvfb_pid=""
xvfb_pids=()
app_pid=""
session_work=""

xvfb_start() {
  local work=$1 screen=$2 display
  mkfifo "$work/display"
  # -noreset: the server goes on serving while the last client leaves and
  # the next arrives (probes such as xwininfo come and go before a program
  # is up).
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  xvfb_pids+=("$xvfb_pid")
  # The server writes its display number once it accepts connections.
  read -r -t 60 display <"$work/display"
  export DISPLAY=":$display"
}

xvfb_stop() {
  local pid
  for pid in "${xvfb_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  xvfb_pids=()
  xvfb_pid=""
}

session_trap() {
  session_work=$1
  trap session_end EXIT
  trap 'exit 130' INT TERM
}

session_end() {
  local status=$?
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if declare -F wine_stop >/dev/null; then wine_stop; fi
  xvfb_stop
  rm -rf "$session_work"
  exit "$status"
}

x_window_named() {
  local title=$1 window="" until=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$until" ]; do
    window=$(xwininfo -root -tree 2>/dev/null |
      awk -v t="\"$title\": (\"" 'index($0, t) { print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.05
  done
  echo "$window"
}
