#!/usr/bin/env bash
# Runs the installed program on a private Xvfb without LD_LIBRARY_PATH: it shows its
# window with a first frame drawn (grey background, blue sphere on the left), loads
# libquorlin from the prefix, writes its settings file, and ends with status 0 after
# File > Exit chosen with the keyboard. With ROOT, the prefix lies inside that system
# root and the program runs there (chroot, as nobody), reaching the server through its
# abstract socket. QUORLIN_FILE_NAME is the library's file name as the build makes it.
# Usage: run_installed.sh <prefix> [ROOT]
set -euo pipefail
: "${QUORLIN_FILE_NAME:?}"
root=${2:+$(realpath "$2")}
prefix=$(realpath "$root$1")
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/../../scripts/program-session.sh"
session_start --folder-in "$root/tmp" || fail "no private X server"
work=$session_dir
chmod 755 "$work"

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() { /usr/bin/convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- \
            | sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'; }

home=${work#"$root"}
launch=()
if [ -n "$root" ]; then
  chown 65534:65534 "$work"
  launch=(chroot --userspec=65534:65534 "$root")
fi
session_launch --name Vantorel "${launch[@]}" env -u LD_LIBRARY_PATH XDG_CONFIG_HOME="$home/config" \
  HOME="$home" "${prefix#"$root"}/bin/Vantorel"
session_wait_for_window 30 "無題 - Vantorel" || fail "no window titled 無題 - Vantorel"
window=$session_window

# The prefix's library, in lib/ or in its multiarch folder.
installed=$(find "$prefix/lib" -maxdepth 2 -name "$QUORLIN_FILE_NAME" -type f | head -n 1)
library=$(grep -o '/[^ ]*libquorlin\.so[^ ]*' "/proc/$session_pid/maps" | head -n 1)
[ -n "$installed" ] && [ "$(realpath "$library")" = "$installed" ] \
  || fail "the running program loaded '$library', not the prefix's library"

# The view is the window's largest child (the GL drawing surface): x y width height.
read -r vx vy vw vh < <(xwininfo -children -id "$window" \
  | sed -n 's/.* \([0-9]*\)x\([0-9]*\)+\(-\{0,1\}[0-9]*\)+\(-\{0,1\}[0-9]*\) .*/\3 \4 \1 \2 \1/p' \
  | sort -k5 -n -r | head -n 1 | cut -d' ' -f1-4)
(( ${vw:-0} > 100 && ${vh:-0} > 100 )) || fail "no view inside the window"

# Wait for a drawn frame: the view's corner turns to the clear colour, and left of centre
# lies the large blue sphere (even its unlit side is clearly blue).
shot=$work/shot.png
blue() { (( b >= r + 20 && b >= g + 20 )); }
for _ in $(seq 100); do
  import -window "$window" "png:$shot"
  corner=$(pixel "$shot" $((vx + 3)) $((vy + 3)))
  IFS=, read -r r g b < <(pixel "$shot" $((vx + vw * 3 / 10)) $((vy + vh / 2)))
  [ "$corner" = 173,173,173 ] && blue && break
  sleep 0.2
done
[ "$corner" = 173,173,173 ] || fail "view corner is $corner, not the 0.68 grey 173,173,173"
blue || fail "no blue sphere left of centre: pixel is $r,$g,$b"

grep -qx '\[Settings\]' "$work/config/quenlith/Vantorel.conf" \
  || fail "no [Settings] group in \$XDG_CONFIG_HOME/quenlith/Vantorel.conf"

session_exit_by_file_menu 30 || fail "Vantorel did not end after File > Exit"
[ "$session_status" -eq 0 ] || fail "Vantorel ended with status $session_status"
echo "installed Vantorel drew its first frame and ended with status 0"
