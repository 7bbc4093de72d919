#!/usr/bin/env bash
# Checks the files an install put under a prefix: exactly the expected ones (no test
# programs or build leftovers), the library's soname and development links, and a
# pkg-config file that points at this prefix. The library's names and version are this
# build's (QUORLIN_FILE_NAME, QUORLIN_SONAME, QUORLIN_VERSION).
# Usage: check_layout.sh <prefix>
set -euo pipefail
: "${QUORLIN_FILE_NAME:?}" "${QUORLIN_SONAME:?}" "${QUORLIN_VERSION:?}"
prefix=$(realpath "$1")
cd "$prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

expected="bin/Vantorel
include/quorlin/quorlin.h
lib/cmake/quorlin/quorlinConfig.cmake
lib/cmake/quorlin/quorlinConfigVersion.cmake
lib/cmake/quorlin/quorlinTargets-*.cmake
lib/cmake/quorlin/quorlinTargets.cmake
lib/libquorlin.so
lib/$QUORLIN_SONAME
lib/$QUORLIN_FILE_NAME
lib/pkgconfig/quorlin.pc
share/applications/vantorel.desktop
share/icons/hicolor/16x16/apps/vantorel.png
share/icons/hicolor/32x32/apps/vantorel.png
share/icons/hicolor/48x48/apps/vantorel.png
share/icons/hicolor/64x64/apps/vantorel.png
share/icons/hicolor/128x128/apps/vantorel.png
share/icons/hicolor/256x256/apps/vantorel.png
share/icons/hicolor/scalable/apps/vantorel.svg
share/man/man1/Vantorel.1
share/metainfo/io.github.quenlith.Vantorel.metainfo.xml"

# Every installed file or link is expected, and every expected one is there.
while IFS= read -r path; do
  matched=no
  while IFS= read -r pattern; do
    # shellcheck disable=SC2053  # the pattern is a glob on purpose
    [[ $path == $pattern ]] && matched=yes && break
  done <<< "$expected"
  [ $matched = yes ] || fail "unexpected installed file: $path"
done < <(find . \( -type f -o -type l \) -printf '%P\n' | sort)
while IFS= read -r pattern; do
  compgen -G "$pattern" >/dev/null || fail "missing: $pattern"
done <<< "$expected"

[ -x bin/Vantorel ] || fail "bin/Vantorel is not executable"
[[ -f lib/$QUORLIN_FILE_NAME && ! -L lib/$QUORLIN_FILE_NAME ]] \
  || fail "lib/$QUORLIN_FILE_NAME is not a regular file"
[ "$(readlink "lib/$QUORLIN_SONAME")" = "$QUORLIN_FILE_NAME" ] \
  || fail "$QUORLIN_SONAME does not link to $QUORLIN_FILE_NAME"
[ "$(readlink lib/libquorlin.so)" = "$QUORLIN_SONAME" ] \
  || fail "libquorlin.so does not link to $QUORLIN_SONAME"
for icon in share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/vantorel.png; do
  size=${icon#share/icons/hicolor/}; size=${size%%/*}
  [ "$(/usr/bin/identify -format '%wx%h' "$icon")" = "$size" ] || fail "$icon is not $size"
done

# pkg-config resolves the prefix to where the files are now.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
[ "$(pkg-config --modversion quorlin)" = "$QUORLIN_VERSION" ] || fail "quorlin.pc has the wrong version"
for pair in libdir:lib includedir:include; do
  var=${pair%%:*} want=$prefix/${pair#*:}
  dir=$(pkg-config --variable="$var" quorlin)
  [ "$(realpath "$dir")" = "$want" ] || fail "quorlin.pc's $var is $dir, not $want"
done
echo "layout of $prefix is as expected"
