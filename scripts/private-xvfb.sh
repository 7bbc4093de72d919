# Sourced by the scripts that run the program on their own X server.
# start_private_xvfb [WxHxD]: starts Xvfb (screen 1280x1024x24 unless given) on a free
# display and sets DISPLAY and xvfb_pid once the server answers a client. A server that
# reported its display but does not answer (seen while many servers start and stop at once)
# is ended and another one started.
start_private_xvfb() {
  local attempt number fd screen=${1:-1280x1024x24}
  for attempt in 1 2 3; do
    exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp -noreset 2>/dev/null)
    xvfb_pid=$!
    if read -r -t 30 number <&"$fd" && xwininfo -root -display ":$number" >/dev/null 2>&1; then
      export DISPLAY=":$number"
      unset WAYLAND_DISPLAY
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
  done
  echo "Xvfb did not start" >&2
  return 1
}
