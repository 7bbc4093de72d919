#!/usr/bin/env bash
# Runs the Windows program under Wine on a private Xvfb with openbox (as `make run` does
# on a machine without a display): waits for its window, lets it draw, saves a
# screenshot, then ends it through File > Exit with the keyboard and reports its exit
# status. Usage: scripts/run-windows.sh <windows-build-dir>
set -euo pipefail
build="$(cd "$1" && pwd)"
out=${VANTOREL_SCREENSHOT:-build/vantorel-windows-screenshot.png}
mkdir -p "$(dirname "$out")"
. "$(dirname "$0")/wine-env.sh"
. "$(dirname "$0")/program-session.sh"
wine_env "$build/wine"
xvfb_pid="" wm_pid=""
trap wine_env_stop EXIT
wine_env_session

# Wine runs Vantorel.exe in the loader's own process, which names it on its windows.
session_launch --name Vantorel.exe bash -c 'cd "$1" && exec "$2" Vantorel.exe' _ "$build/bin" "$wine_env_loader"
session_wait_for_window 60 "無題 - Vantorel"
sleep 2
# The frame with openbox's decoration, as a user sees it.
frame=$(xwininfo -id "$session_window" -tree | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')
import -display "$DISPLAY" -window "${frame:-$session_window}" "$out" 2>/dev/null ||
  import -display "$DISPLAY" -window "$session_window" "$out"
echo "Vantorel ran under Wine on a private X display; screenshot: $out"
xdotool windowactivate --sync "$session_window" 2>/dev/null || true
session_exit_by_file_menu 60
echo "Vantorel ended with exit status $session_status."
exit "$session_status"
