# The one way this project starts an X server of its own: Xvfb on a free display
# (-displayfd), used only once it answers a client. A server that reported its display but
# does not answer (seen while many servers start and stop at once) is ended and another one
# started, three tries in all. The server ends with the shell that started it.
#
# Sourced (the scripts): start_private_xvfb [screen [Xvfb option...]] sets DISPLAY and
# xvfb_pid; the server's messages are dropped.
# Run (the C++ and Python test helpers): bash private-xvfb.sh [screen [Xvfb option...]]
# prints the display (":N") on one line once the server answers, passes the server's
# messages on to its own standard error, and keeps the server until it gets SIGTERM.
# screen defaults to 1280x1024x24; options come last, so "-extension GLX" turns GLX off.

private_xvfb_quiet=1

start_private_xvfb() {
  local screen=${1:-1280x1024x24} attempt number
  shift || true
  for attempt in 1 2 3; do
    exec {xvfb_fd}< <([ -z "$private_xvfb_quiet" ] || exec 2>/dev/null
                      exec setpriv --pdeathsig TERM Xvfb -displayfd 1 -screen 0 "$screen" \
                        -nolisten tcp -noreset +extension GLX "$@")
    xvfb_pid=$!
    if read -r -t 30 number <&"$xvfb_fd" && xwininfo -root -display ":$number" >/dev/null 2>&1; then
      export DISPLAY=":$number"
      unset WAYLAND_DISPLAY
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    exec {xvfb_fd}<&-
  done
  echo "Xvfb did not start" >&2
  return 1
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  private_xvfb_quiet=
  xvfb_pid=
  trap '[ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid"; }; exit 0' \
       TERM INT HUP
  start_private_xvfb "$@" || exit 1
  echo "$DISPLAY"
  wait "$xvfb_pid"
fi
