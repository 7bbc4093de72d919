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
work=$(mktemp -d)
app="" xvfb=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" TERM INT

source "$(dirname "$0")/private-xvfb.sh"
source "$(dirname "$0")/program-window.sh"
start_private_xvfb
xvfb=$xvfb_pid
export XDG_CONFIG_HOME=$work/config

# Prints the id of the visible window with that exact title, waiting up to 30 s for it.
find_window() {
  wait_for_window "^$1\$" 300 || { echo "no window \"$1\"" >&2; exit 1; }
  echo "$window"
}
# Starts the program and sets $window once its main window is visible.
start() {
  "$exe" & app=$!
  window=$(find_window '無題 - Vantorel')
}
# Ends the program with File > Exit.
stop() {
  xdotool windowfocus --sync "$window" key alt+f
  sleep 0.3
  xdotool key x
  wait "$app" || { echo "Vantorel ended with status $?" >&2; exit 1; }
  app=""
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
  xdotool windowfocus --sync "$window" key alt+v
  sleep 0.2
  xdotool key "${keys[@]}" Return
  sleep "$(awk -v s="$started" -v d="$shot_delay" -v now="$(date +%s.%N)" \
               'BEGIN { r = s + d - now; print (r > 0 ? r : 0) }')"
  "$import" -window "$window" "png:$work/$mode.png"
  save "$work/$mode.png" "$out/$mode.png"
  stop
  n=$((n + 1))
done

# The About box (Help > About) over the main window; it is its own toplevel, so take the
# part of the screen the main window covers.
start
xdotool windowfocus --sync "$window" key alt+h
sleep 0.2
xdotool key Home Return
find_window 'Vantorelのﾊﾞｰｼﾞｮﾝ情報' >/dev/null
sleep 0.5
geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                         /Width:/ { w = $NF } /Height:/ { h = $NF }
                                         END { printf "%dx%d+%d+%d", w, h, x, y }')
"$import" -window root -crop "$geometry" +repage "png:$work/about.png"
save "$work/about.png" "$out/about.png"
xdotool key Return   # OK
sleep 0.3
stop
