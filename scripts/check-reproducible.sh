#!/usr/bin/env bash
# Builds the Debian packages (amd64, arm64) and the Windows program, library and setup
# program twice from one snapshot of this tree, copied into two folders, the second build
# later and with another umask, time zone and locale, and compares the results byte for
# byte. Where two files differ, diffoscope shows how. The packages take SOURCE_DATE_EPOCH
# from the last commit; the Windows files are built without it, as `make windows` does.
# Usage: scripts/check-reproducible.sh OUT JOBS
set -euo pipefail
out=$(realpath -m "$1") jobs=$2
top=$(cd "$(dirname "$0")/.." && pwd)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}

# build_once DIR: the packages in DIR/deb, the Windows files in DIR/windows.
build_once() {
  local dir=$1
  echo "Building in $dir"
  "$snapshot/scripts/make-deb.sh" "$dir/deb" "$jobs" >/dev/null
  "$snapshot/scripts/copy-sources.sh" "$dir/source"
  # The Windows files as `make windows-installer` makes them (the preset windows), without
  # SOURCE_DATE_EPOCH.
  env -u SOURCE_DATE_EPOCH cmake --preset windows -S "$dir/source" -B "$dir/windows" -DVANTOREL_TESTS=OFF >/dev/null
  env -u SOURCE_DATE_EPOCH cmake --build "$dir/windows" -j "$jobs" --target windows-installer >/dev/null
}

rm -rf "$out"
snapshot=$out/snapshot
"$top/scripts/copy-sources.sh" "$snapshot"
build_once "$out/first"
(umask 0002; export TZ=Asia/Tokyo LC_ALL=C.UTF-8; build_once "$out/second/elsewhere")

different=0 compared=0
for file in "$out"/first/deb/*.deb "$out"/first/windows/bin/{Vantorel.exe,quorlin.dll} \
            "$out"/first/windows/Vantorel-*-setup.exe; do
  relative=${file#"$out/first/"}
  other=$out/second/elsewhere/$relative
  compared=$((compared + 1))
  if cmp -s "$file" "$other"; then
    echo "same: $relative ($(stat -c %s "$file") bytes, sha256 $(sha256sum "$file" | cut -c1-16))"
  else
    different=$((different + 1))
    echo "DIFFERENT: $relative"
    diffoscope --text - "$file" "$other" 2>/dev/null | head -n 60 || true
  fi
done
[ "$different" -eq 0 ] || { echo "FAIL: $different of $compared files differ between the two builds" >&2; exit 1; }
echo "all $compared files are byte-identical between the two builds"
