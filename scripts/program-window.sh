# Sourced by the scripts and tests that start the program and then act on its window.
# wait_for_window TITLE TENTHS [PID]: waits up to TENTHS tenths of a second for a visible
# window whose title matches the regular expression TITLE (xdotool's --name) and sets
# `window` to its id. Returns 1 with `window` empty when the time runs out, or at once when
# the process PID (if given) has ended.
wait_for_window() {
  local title=$1 tenths=$2 pid=${3:-}
  window=""
  for _ in $(seq 1 "$tenths"); do
    window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# end_without_window PID: the program showed no window; waits for it and exits with its
# status (1 where it ended with 0).
end_without_window() {
  local status
  set +e; wait "$1"; status=$?; set -e
  echo "Vantorel ended before showing its window (exit status $status)." >&2
  exit "${status/#0/1}"
}

# exit_by_file_menu PID PAUSE: File > Exit with the keyboard, as a user would, in the
# focused `window` (PAUSE seconds for the menu to open); waits for the program and exits
# with its status.
exit_by_file_menu() {
  local status
  xdotool key alt+f
  sleep "$2"
  xdotool key x
  set +e; wait "$1"; status=$?; set -e
  echo "Vantorel ended with exit status $status."
  exit "$status"
}
