#!/usr/bin/env bash
# Checks that the installed program finds libquorlin in its own prefix by itself: its
# RUNPATH is $ORIGIN/../lib and the loader resolves the library there, without
# LD_LIBRARY_PATH. The library's names are this build's (QUORLIN_FILE_NAME, QUORLIN_SONAME).
# Usage: check_runpath.sh <prefix>
set -euo pipefail
: "${QUORLIN_FILE_NAME:?}" "${QUORLIN_SONAME:?}"
prefix=$(realpath "$1")
exe=$prefix/bin/Vantorel
fail() { echo "FAIL: $*" >&2; exit 1; }

dynamic=$(readelf -d "$exe")
grep -qF "Shared library: [$QUORLIN_SONAME]" <<< "$dynamic" \
  || fail "Vantorel does not need $QUORLIN_SONAME"
runpath=$(sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p' <<< "$dynamic")
# shellcheck disable=SC2016  # $ORIGIN is literal: the loader expands it
[ "$runpath" = '$ORIGIN/../lib' ] || fail "RUNPATH is '$runpath', not \$ORIGIN/../lib"
readelf -d "$prefix/lib/$QUORLIN_FILE_NAME" | grep -qF "Library soname: [$QUORLIN_SONAME]" \
  || fail "the installed library's soname is not $QUORLIN_SONAME"

libs=$(env -u LD_LIBRARY_PATH ldd "$exe")
if grep -q 'not found' <<< "$libs"; then fail "unresolved libraries:"$'\n'"$libs"; fi
resolved=$(awk -v soname="$QUORLIN_SONAME" '$1 == soname && $2 == "=>" { print $3 }' <<< "$libs")
[ "$(realpath "$resolved")" = "$prefix/lib/$QUORLIN_FILE_NAME" ] \
  || fail "$QUORLIN_SONAME resolves to '$resolved', not the prefix's"
echo "Vantorel resolves $QUORLIN_SONAME to $resolved"
