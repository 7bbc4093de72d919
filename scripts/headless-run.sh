#!/usr/bin/env bash
# Runs the program on a private Xvfb (for machines without a display): waits for its
# window, lets it draw its first frames, saves a screenshot, then closes the window the way
# a user would and reports the program's exit status.
set -euo pipefail
exe=$1; shift
out=${VANTOREL_SCREENSHOT:-build/vantorel-screenshot.png}
mkdir -p "$(dirname "$out")"

source "$(dirname "$0")/private-xvfb.sh"
source "$(dirname "$0")/program-window.sh"
xvfb_pid=""
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
start_private_xvfb

"$exe" "$@" &
app=$!
wait_for_window ' - Vantorel$' 100 "$app" || end_without_window "$app"
sleep 1.5
import -display "$DISPLAY" -window "$window" "$out"
echo "Vantorel ran on a private X display (no display here); screenshot: $out"
# File > Exit in the focused window.
xdotool windowfocus --sync "$window"
exit_by_file_menu "$app" 0.3
