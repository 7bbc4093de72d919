#!/usr/bin/env bash
# Checks that the installed program finds libquorlin in its own prefix by itself: its
# RUNPATH is $ORIGIN/../lib and the loader resolves the library there, without
# LD_LIBRARY_PATH.
# Usage: check_runpath.sh <prefix>
set -euo pipefail
prefix=$(realpath "$1")
exe=$prefix/bin/Vantorel
fail() { echo "FAIL: $*" >&2; exit 1; }

dynamic=$(readelf -d "$exe")
grep -q 'NEEDED.*\[libquorlin\.so\.1\]' <<< "$dynamic" || fail "Vantorel does not need libquorlin.so.1"
runpath=$(sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p' <<< "$dynamic")
# shellcheck disable=SC2016  # $ORIGIN is literal: the loader expands it
[ "$runpath" = '$ORIGIN/../lib' ] || fail "RUNPATH is '$runpath', not \$ORIGIN/../lib"
readelf -d "$prefix/lib/libquorlin.so.1.0.0.1" | grep -q 'SONAME.*\[libquorlin\.so\.1\]' \
  || fail "the installed library's soname is not libquorlin.so.1"

libs=$(env -u LD_LIBRARY_PATH ldd "$exe")
if grep -q 'not found' <<< "$libs"; then fail "unresolved libraries:"$'\n'"$libs"; fi
resolved=$(sed -n 's/^[[:space:]]*libquorlin\.so\.1 => \([^ ]*\).*/\1/p' <<< "$libs")
[ "$(realpath "$resolved")" = "$prefix/lib/libquorlin.so.1.0.0.1" ] \
  || fail "libquorlin.so.1 resolves to '$resolved', not the prefix's"
echo "Vantorel resolves libquorlin.so.1 to $resolved"
