# Sourced by the reliability checks: one run of the real program on a private Xvfb with
# Mesa's software rasterizer, its settings in a folder of its own, and what ends it.
# start_program_session THREADS: the X server, the folder `work` and the environment
#   (LP_NUM_THREADS=THREADS); everything is removed when the script exits.
# close_and_wait TENTHS: closes the program's window as its close box does and waits up to
#   TENTHS tenths of a second for it to end; `status` is its exit status, empty if it did
#   not end (then it is killed).
here_session=$(dirname "${BASH_SOURCE[0]}")
source "$here_session/../../scripts/private-xvfb.sh"
source "$here_session/../../scripts/program-window.sh"

start_program_session() {
  work=$(mktemp -d)
  app="" xvfb_pid=""
  trap 'end_program_session' EXIT
  start_private_xvfb
  export GDK_BACKEND=x11 LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
  export LP_NUM_THREADS=$1 NO_AT_BRIDGE=1 XDG_CONFIG_HOME="$work/config"
  unset WAYLAND_DISPLAY
}

end_program_session() {
  [ -n "$app" ] && kill -9 "$app" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

close_and_wait() {
  status=""
  "$xsend_close" "$window"
  for _ in $(seq 1 "$1"); do
    kill -0 "$app" 2>/dev/null || { set +e; wait "$app"; status=$?; set -e; break; }
    sleep 0.1
  done
  [ -n "$status" ] || kill -9 "$app" 2>/dev/null || true
  app=""
}
