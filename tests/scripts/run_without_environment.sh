#!/usr/bin/env bash
# `make run`'s script (scripts/run.sh) as a fresh machine, a container or a CI runner runs
# it: no display, no locale, nothing in the environment but PATH and HOME. The program
# shows its window on a private X server and draws (the screenshot shows the view's clear
# grey), writes its settings in the home's configuration folder, and ends with status 0
# after File > Exit; the script says where the screenshot is and ends with that status.
# Usage: run_without_environment.sh <source-dir> <build-dir>
set -euo pipefail
source_dir=$(realpath "$1") build=$(realpath "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$home"

status=0
output=$(timeout 300 env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$home" \
           bash "$source_dir/scripts/run.sh" "$build" 2>&1) || status=$?
echo "$output"
[ "$status" -eq 0 ] || fail "run.sh ended with status $status"
grep -qx "Vantorel ended with exit status 0." <<<"$output" || fail "no exit status reported"
grep -q "screenshot: build/vantorel-screenshot.png" <<<"$output" || fail "no screenshot named"

# Left in the view, beside the large sphere, lies the clear grey 0.68.
pixel=$(/usr/bin/convert "$home/build/vantorel-screenshot.png" -crop 1x1+10+200 +repage -depth 8 txt:- |
        sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p')
[ "$pixel" = 173,173,173 ] || fail "the view's left edge is $pixel, not the clear grey 173,173,173"
grep -qx '\[Settings\]' "$home/.config/quenlith/Vantorel.conf" ||
  fail "no [Settings] group in \$HOME/.config/quenlith/Vantorel.conf"
echo "make run's script ran the program with an empty environment"
