# Sourced: starts one Xvfb for this shell and kills it by PID on exit.
# -noreset: by default the server starts over each time its last client leaves, and
# drops any connection being opened meanwhile. With tests opening and closing windows
# side by side, a program's connection would fail now and then, and the game would
# stop for want of a display.
start_xvfb() {
  if [ -n "${STARMOOR_KEEP_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then return 0; fi
  local fifo; fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local num; read -r -t 20 num <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$num"
  trap stop_xvfb EXIT
}

# The server start_xvfb started, if it did. A script with an exit trap of its own
# calls this from it: a later trap takes the place of start_xvfb's.
stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  return 0
}
