#!/usr/bin/env bash
# Runs the program on a private Xvfb (for machines without a display): waits for its
# window, lets it draw its first frames, saves a screenshot, then closes the window the way
# a user would and reports the program's exit status. The program keeps the user's
# settings, as when it runs on the user's own display.
set -euo pipefail
exe=$1; shift
out=${VANTOREL_SCREENSHOT:-build/vantorel-screenshot.png}
mkdir -p "$(dirname "$out")"

source "$(dirname "$0")/program-session.sh"
session_start --user-settings
session_launch "$exe" "$@"
session_wait_for_window 60
sleep 1.5
import -display "$DISPLAY" -window "$session_window" "$out"
echo "Vantorel ran on a private X display (no display here); screenshot: $out"
session_exit_by_file_menu 30
echo "Vantorel ended with exit status $session_status."
exit "$session_status"
