#!/usr/bin/env bash
# Regenerates the README's pictures in docs/images/: builds the program (Release, build/run),
# runs it on a private Xvfb once per picture and saves phong.png, gouraud.png, flat.png
# (the shading mode chosen through the View menu with the keyboard) and about.png (the About
# box over the main window). Every shading picture is taken the same time after the window
# appears, so the orbiting light is at about the same place in all three.
# Usage: scripts/screenshots.sh   (or: make screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VANTOREL_BUILD:-build/run} out=docs/images
shot_delay=${VANTOREL_SHOT_DELAY:-1.0}   # seconds after the window appears
convert=/usr/bin/convert import=/usr/bin/import   # ImageMagick, not the stand-in on PATH

cmake --preset run -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"
exe=$build/app/Vantorel
mkdir -p "$out"

source "$(dirname "$0")/program-session.sh"
session_start
work=$session_dir

# Starts the program; main is its main window once that shows.
start() {
  session_launch "$exe"
  session_wait_for_window 30 "無題 - Vantorel"
  main=$session_window
}
# Ends the program with File > Exit.
stop() {
  session_window=$main
  session_exit_by_file_menu 30
  [ "$session_status" = 0 ] || { echo "Vantorel ended with status $session_status" >&2; exit 1; }
}
# Saves a capture as a compact PNG; only a picture over 100 KB is cut to 256 colours.
save() {
  "$convert" "$1" -strip -define png:compression-level=9 "$2"
  if [ "$(stat -c %s "$2")" -gt 100000 ]; then
    "$convert" "$1" -strip -colors 256 "PNG8:$2"
  fi
  echo "$2: $(stat -c %s "$2") bytes"
}

# One run per shading mode, chosen by its place in the View menu (flat, Gouraud, Phong).
# Home first: depending on GTK the menu opens with no item or the first one highlighted.
n=0
for mode in flat gouraud phong; do
  start
  started=$(date +%s.%N)
  keys=(Home)
  for ((i = 0; i < n; i++)); do keys+=(Down); done
  xdotool windowfocus --sync "$main" key alt+v
  sleep 0.2
  xdotool key "${keys[@]}" Return
  sleep "$(awk -v s="$started" -v d="$shot_delay" -v now="$(date +%s.%N)" \
               'BEGIN { r = s + d - now; print (r > 0 ? r : 0) }')"
  "$import" -window "$main" "png:$work/$mode.png"
  save "$work/$mode.png" "$out/$mode.png"
  stop
  n=$((n + 1))
done

# The About box (Help > About) over the main window; it is its own toplevel, so take the
# part of the screen the main window covers.
start
xdotool windowfocus --sync "$main" key alt+h
sleep 0.2
xdotool key Home Return
session_wait_for_window 30 "Vantorelのﾊﾞｰｼﾞｮﾝ情報"
sleep 0.5
geometry=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                         /Width:/ { w = $NF } /Height:/ { h = $NF }
                                         END { printf "%dx%d+%d+%d", w, h, x, y }')
"$import" -window root -crop "$geometry" +repage "png:$work/about.png"
save "$work/about.png" "$out/about.png"
xdotool key Return   # OK
sleep 0.3
stop
