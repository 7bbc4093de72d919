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
. "$(dirname "$0")/program-window.sh"
wine_env "$build/wine"
xvfb_pid="" wm_pid=""
trap wine_env_stop EXIT
wine_env_session

(cd "$build/bin" && exec "$wine_env_loader" Vantorel.exe) &
app=$!
wait_for_window ' - Vantorel$' 300 "$app" || end_without_window "$app"
sleep 2
# The frame with openbox's decoration, as a user sees it.
frame=$(xdotool getwindowgeometry "$window" >/dev/null 2>&1 && xwininfo -id "$window" -tree |
        sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')
import -display "$DISPLAY" -window "${frame:-$window}" "$out" 2>/dev/null || import -display "$DISPLAY" -window "$window" "$out"
echo "Vantorel ran under Wine on a private X display; screenshot: $out"
xdotool windowactivate --sync "$window" 2>/dev/null || true
exit_by_file_menu "$app" 0.5
