#!/usr/bin/env bash
# Multi-Arch: same packages of several architectures install side by side only where the
# paths they share hold the same bytes: checks that for each such package in DIR.
# Usage: scripts/check-multiarch.sh DIR ARCH ARCH...
set -euo pipefail
dir=$1 first=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# same_shared_files DEB OTHER
same_shared_files() {
  local path
  rm -rf "$work/a" "$work/b"
  dpkg-deb -x "$1" "$work/a" && dpkg-deb -x "$2" "$work/b"
  while read -r path; do
    cmp -s "$work/a/$path" "$work/b/$path" \
      || { echo "$(basename "$1") and $(basename "$2") differ in $path" >&2; return 1; }
  done < <(comm -12 <(cd "$work/a" && find . -type f | sort) <(cd "$work/b" && find . -type f | sort))
}

for deb in "$dir"/*_"$first".deb; do
  [ "$(dpkg-deb -f "$deb" Multi-Arch)" = same ] || continue
  for arch in "$@"; do same_shared_files "$deb" "${deb%_*}_$arch.deb"; done
done
