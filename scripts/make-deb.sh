#!/usr/bin/env bash
# Builds the Debian packages of this tree (vantorel, libquorlin1, libquorlin-dev) with
# dpkg-buildpackage for each architecture given, the others cross-built, and checks them
# with lintian (no error, no warning) and that the Multi-Arch: same packages of the
# architectures can be installed side by side. The packages, .buildinfo and .changes files land in
# OUT. The build is reproducible: SOURCE_DATE_EPOCH is the last commit's time, and the
# sources are built from a copy under OUT, whose path the compiler's file prefix map drops.
# VERSION, when given, replaces the version of the changelog's top entry (to make an
# older build for the upgrade test).
# Usage: scripts/make-deb.sh OUT JOBS [ARCH...]   (default: amd64 arm64)
set -euo pipefail
out=$(realpath -m "$1") jobs=$2
shift 2
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(amd64 arm64)
top=$(cd "$(dirname "$0")/.." && pwd)

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}
export DEB_BUILD_OPTIONS="nocheck parallel=$jobs"
unset MAKEFLAGS MFLAGS MAKELEVEL

source_dir=$out/src/vantorel
rm -rf "$out"
"$top/scripts/copy-sources.sh" "$source_dir"
if [ -n "${VERSION:-}" ]; then
  sed -i "1s/([^)]*)/($VERSION)/" "$source_dir/debian/changelog"
fi

for arch in "${arches[@]}"; do
  host=()
  [ "$arch" = "$(dpkg --print-architecture)" ] || host=(--host-arch "$arch")
  echo "Building the Debian packages for $arch"
  (cd "$source_dir" && dpkg-buildpackage -b -us -uc "${host[@]}" >"$out/build-$arch.log" 2>&1) \
    || { tail -n 40 "$out/build-$arch.log" >&2; echo "dpkg-buildpackage failed for $arch: $out/build-$arch.log" >&2; exit 1; }
  (cd "$source_dir" && fakeroot debian/rules clean >/dev/null 2>&1)
done
mv "$out"/src/*.deb "$out"/src/*.buildinfo "$out"/src/*.changes "$out"/
rm -rf "$out/src"

if [ -z "${VERSION:-}" ]; then
  echo "Checking the packages with lintian"
  lintian --fail-on error,warning --tag-display-limit 0 "$out"/*.deb
fi
[ ${#arches[@]} -lt 2 ] || "$top/scripts/check-multiarch.sh" "$out" "${arches[@]}"
ls -l "$out"/*.deb
