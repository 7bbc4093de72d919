# One run of a program on an X server of its own, for the scripts, tests and benchmarks
# that start Vantorel (or a program measured beside it) and look at it from outside.
# Sourced. Windows are found by what does not depend on the locale: the process id the
# program puts on its windows (_NET_WM_PID) and their titles read as UTF-8 (_NET_WM_NAME).
# Every wait is bounded; one that runs out says so on standard error and fails.
#
# session_start [--user-settings] [--folder-in DIR] [SCREEN [Xvfb option...]]
#     A folder of the session's own (session_dir, made in DIR, else in the temporary
#     folder), a private Xvfb (scripts/private-xvfb.sh, within VANTOREL_DISPLAY_RANGE when
#     that is set; DISPLAY), the program's settings in $session_dir/config
#     (XDG_CONFIG_HOME; --user-settings keeps the user's own), GDK on X11 and no
#     accessibility bus. When the script exits (also on SIGINT and SIGTERM) the program,
#     if it still runs, and the server end and the folder is removed.
# session_software_gl [THREADS]
#     Mesa's software rasterizer llvmpipe, with THREADS rasterizer threads when given.
# session_launch [--name NAME] COMMAND [ARG...]
#     Starts the program in the background: session_pid. Messages call it NAME, else by
#     the command's name.
# session_wait_for_window SECONDS [TITLE]
#     Waits for a visible top-level window of the program, titled TITLE when given:
#     session_window. Fails when the program ends first or the time runs out.
# session_wait_for_end SECONDS
#     Waits for the program to end: session_status is its exit status. Fails when it does
#     not end in time (it is then killed).
# session_exit_by_file_menu SECONDS
#     File > Exit with the keyboard in session_window, as a user chooses it, then
#     session_wait_for_end.
# session_close SECONDS XSEND_CLOSE
#     Closes session_window as a window manager's close box does (tests/tools/xsend-close
#     sends WM_DELETE_WINDOW), then session_wait_for_end.

source "$(dirname "${BASH_SOURCE[0]}")/private-xvfb.sh"

session_dir="" session_pid="" session_window="" session_status="" session_name=""

session_start() {
  local user_settings="" parent=${TMPDIR:-/tmp}
  while [ $# -gt 0 ]; do
    case $1 in
      --user-settings) user_settings=1; shift ;;
      --folder-in) parent=$2; shift 2 ;;
      *) break ;;
    esac
  done
  session_dir=$(mktemp -d "$parent/vantorel-session.XXXXXX")
  trap session_end EXIT
  trap 'exit 1' INT TERM
  xvfb_pid=""
  start_private_xvfb "$@" || return 1
  [ -n "$user_settings" ] || export XDG_CONFIG_HOME="$session_dir/config"
  export GDK_BACKEND=x11 NO_AT_BRIDGE=1
  unset WAYLAND_DISPLAY
}

session_end() {
  [ -z "$session_pid" ] || kill "$session_pid" 2>/dev/null || true
  [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -z "$session_dir" ] || rm -rf "$session_dir"
}

session_software_gl() {
  export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
  [ -z "${1:-}" ] || export LP_NUM_THREADS=$1
}

session_launch() {
  if [ "$1" = --name ]; then
    session_name=$2
    shift 2
  else
    session_name=$(basename "$1")
  fi
  "$@" &
  session_pid=$!
}

session_wait_for_window() {
  local seconds=$1 title=${2:-} candidate
  session_window=""
  for _ in $(seq 1 $((seconds * 10))); do
    for candidate in $(xdotool search --onlyvisible --pid "$session_pid" 2>/dev/null); do
      if [ -z "$title" ] || [ "$(xdotool getwindowname "$candidate" 2>/dev/null)" = "$title" ]; then
        session_window=$candidate
        return 0
      fi
    done
    if ! kill -0 "$session_pid" 2>/dev/null; then
      session_wait_for_end 1 || true
      echo "$session_name ended (exit status $session_status) before showing ${title:+\"$title\", }its window." >&2
      return 1
    fi
    sleep 0.1
  done
  echo "$session_name showed no window${title:+ titled \"$title\"} within $seconds s." >&2
  return 1
}

session_wait_for_end() {
  local seconds=$1
  session_status=""
  for _ in $(seq 1 $((seconds * 10))); do
    if ! kill -0 "$session_pid" 2>/dev/null; then
      session_status=0
      wait "$session_pid" || session_status=$?
      session_pid=""
      return 0
    fi
    sleep 0.1
  done
  echo "$session_name did not end within $seconds s; it is ended." >&2
  kill -9 "$session_pid" 2>/dev/null || true
  wait "$session_pid" 2>/dev/null || true
  session_pid=""
  return 1
}

session_exit_by_file_menu() {
  xdotool windowfocus --sync "$session_window" key alt+f
  sleep 0.3
  xdotool key x
  session_wait_for_end "$1"
}

session_close() {
  "$2" "$session_window"
  session_wait_for_end "$1"
}
