#!/usr/bin/env bash
# Composes the AppStream catalog a software centre reads from the installed files
# (appstreamcli compose, as distributions build their catalogs): the program is listed, with
# no error, and with its icon cached at 64 and 128 px, the sizes software centres show.
# Usage: check_software_centre.sh <prefix> <work dir>
set -euo pipefail
prefix=$(realpath "$1") work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
# --prefix=/: the files lie in the prefix's share/, not in usr/share/.
appstreamcli compose --no-net --no-color --prefix=/ --origin=vantorel --result-root="$work/out" \
  --hints-dir="$work/hints" --print-report=full "$prefix" | tee "$work/report.txt"
catalog=$(zcat "$work/out/share/swcatalog/xml/vantorel.xml.gz")
grep -q '<id>io.github.quenlith.Vantorel</id>' <<<"$catalog" || fail "the catalog does not list the program"
for size in 64 128; do
  grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">" <<<"$catalog" \
    || fail "no icon of $size px in the catalog"
  [ -f "$work/out/share/swcatalog/icons/vantorel/${size}x${size}/io.github.quenlith.Vantorel.png" ] \
    || fail "no cached icon file of $size px"
done
! grep -qE '^ *E: ' "$work/report.txt" || fail "compose reports errors (above)"
echo "the software centre's catalog lists Vantorel with its 64 and 128 px icons"
