#!/usr/bin/env bash
# Runs the packages' own tests (debian/tests/control) with autopkgtest's runner, as Debian's
# CI does: in a clean Debian 12 root (debootstrap, minbase; autopkgtest-virt-chroot), into
# which autopkgtest installs the amd64 packages built here and each test's dependencies
# from the archive, and where it runs each test from a copy of the sources.
# Usage: run_autopkgtests.sh DEBS CACHE WORK   (needs root and autopkgtest)
set -euo pipefail
debs=$(realpath "$1") cache=$(realpath -m "$2") work=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
arch=$(dpkg --print-architecture)
packages=("$debs"/*_"$arch".deb)
[ -e "${packages[0]}" ] || { echo "no packages in $debs: run make deb first"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, chroot)"; exit 77; }
command -v autopkgtest >/dev/null || { echo "autopkgtest is not installed (scripts/deps.sh deb)"; exit 77; }

source "$here/debian_root.sh"
trap unmount_all EXIT
trap "exit 1" TERM INT
root=$work/root
make_debian_root "$cache" "$root"
rm -rf "$work/source" "$work/results"
"$here/../../scripts/copy-sources.sh" "$work/source"

# Exit status 0: every test passed; 2: some were skipped; anything else: a failure.
status=0
autopkgtest --output-dir "$work/results" --setup-commands="apt-get update" \
  "${packages[@]}" "$work/source" -- chroot "$root" || status=$?
cat "$work/results/summary" 2>/dev/null || true
[ "$status" -eq 0 ] || { echo "FAIL: autopkgtest ended with status $status (log: $work/results/log)" >&2; exit 1; }
echo "every autopkgtest of the packages passed in a clean Debian 12 root"
