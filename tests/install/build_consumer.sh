#!/usr/bin/env bash
# Builds tests/install/consumer/normalize.c against the installed quorlin, either through
# pkg-config or through find_package(quorlin), runs it and expects "0.6 0.8 0" from it,
# computed by the library of the prefix (QUORLIN_FILE_NAME, QUORLIN_SONAME: its names as the
# build makes them).
# Usage: build_consumer.sh pkgconfig <prefix> <work dir>
#        build_consumer.sh cmake <prefix> <work dir> <cmake> <generator>
set -euo pipefail
: "${QUORLIN_FILE_NAME:?}" "${QUORLIN_SONAME:?}"
how=$1 prefix=$(realpath "$2") work=$3
source_dir=$(dirname "$(realpath "$0")")/consumer
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

case $how in
  pkgconfig)
    export PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
    # shellcheck disable=SC2046  # pkg-config's output is a list of words
    gcc -std=c11 -Wall -Werror -o "$work/normalize" "$source_dir/normalize.c" \
        $(pkg-config --cflags --libs quorlin)
    environment=(LD_LIBRARY_PATH="$prefix/lib")
    ;;
  cmake)
    cmake=$4 generator=$5
    "$cmake" -S "$source_dir" -B "$work" -G "$generator" -DCMAKE_PREFIX_PATH="$prefix" \
             -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >/dev/null
    found=$(sed -n 's/^quorlin_DIR:PATH=//p' "$work/CMakeCache.txt")
    [ "$(realpath "$found")" = "$prefix/lib/cmake/quorlin" ] || fail "found quorlin in '$found'"
    "$cmake" --build "$work" >/dev/null
    # CMake gives the program a build RPATH to the imported library's folder.
    environment=(-u LD_LIBRARY_PATH)
    ;;
  *) fail "unknown way to build: $how" ;;
esac

library=$(env "${environment[@]}" ldd "$work/normalize" \
  | awk -v soname="$QUORLIN_SONAME" '$1 == soname && $2 == "=>" { print $3 }')
[ "$(realpath "$library")" = "$prefix/lib/$QUORLIN_FILE_NAME" ] \
  || fail "the consumer loads libquorlin from '$library', not the prefix"
output=$(env "${environment[@]}" "$work/normalize")
[ "$output" = "0.6 0.8 0" ] || fail "the consumer printed '$output', not '0.6 0.8 0'"
echo "consumer built through $how printed $output"
