# The one way this project starts an X server of its own: Xvfb on a free display
# (-displayfd), used only once it answers a client. A server that reported its display but
# does not answer (seen while many servers start and stop at once) is ended and another one
# started, three tries in all. The server ends with the shell that started it.
#
# VANTOREL_DISPLAY_RANGE=FIRST-LAST (optional, e.g. 200-299) keeps the server within those
# display numbers, so that runs sharing a machine stay apart: each free number of the range
# is tried once, from a random one on, until a server starts on it and answers.
#
# Sourced (the scripts): start_private_xvfb [screen [Xvfb option...]] sets DISPLAY and
# xvfb_pid; the server's messages are dropped.
# Run (the C++ and Python test helpers): bash private-xvfb.sh [screen [Xvfb option...]]
# prints the display (":N") on one line once the server answers, passes the server's
# messages on to its own standard error, and keeps the server until it gets SIGTERM.
# screen defaults to 1280x1024x24; options come last, so "-extension GLX" turns GLX off.

private_xvfb_quiet=1

start_private_xvfb() {
  local screen=${1:-1280x1024x24} numbers number
  shift || true
  numbers=$(private_xvfb_numbers) || return 1
  for number in $numbers; do
    private_xvfb_try "$screen" "${number#any}" "$@" && return 0
  done
  echo "Xvfb did not start${VANTOREL_DISPLAY_RANGE:+ on a free display of $VANTOREL_DISPLAY_RANGE}" >&2
  return 1
}

# The displays to try, one a line: "any" three times (the server picks a free one), or
# the free numbers of VANTOREL_DISPLAY_RANGE from a random one on.
private_xvfb_numbers() {
  local range=${VANTOREL_DISPLAY_RANGE:-} first last count start i number
  if [ -z "$range" ]; then
    printf 'any\n%.0s' 1 2 3
    return 0
  fi
  if ! [[ $range =~ ^([0-9]{1,5})-([0-9]{1,5})$ ]] ||
     (( 10#${BASH_REMATCH[1]} > 10#${BASH_REMATCH[2]} )); then
    echo "VANTOREL_DISPLAY_RANGE is \"$range\", not FIRST-LAST (such as 200-299)" >&2
    return 1
  fi
  first=$((10#${BASH_REMATCH[1]})) last=$((10#${BASH_REMATCH[2]}))
  count=$((last - first + 1)) start=$((RANDOM % (last - first + 1)))
  for ((i = 0; i < count; i++)); do
    number=$((first + (start + i) % count))
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || echo "$number"
  done
}

# One server, on display :NUMBER or, without NUMBER, on the first free one. A server whose
# display is taken ends at once and reports nothing.
private_xvfb_try() {
  local screen=$1 wanted=$2 number
  shift 2
  exec {xvfb_fd}< <([ -z "$private_xvfb_quiet" ] || exec 2>/dev/null
                    exec setpriv --pdeathsig TERM Xvfb ${wanted:+":$wanted"} -displayfd 1 \
                      -screen 0 "$screen" -nolisten tcp -noreset +extension GLX "$@")
  xvfb_pid=$!
  if read -r -t 30 number <&"$xvfb_fd" && xwininfo -root -display ":$number" >/dev/null 2>&1; then
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY
    return 0
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  exec {xvfb_fd}<&-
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
