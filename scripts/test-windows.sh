#!/usr/bin/env bash
# Runs the Windows tree's tests under Wine and ends the tree's wineserver afterwards.
# Usage: scripts/test-windows.sh <build-dir> [jobs]
set -euo pipefail
build="$(cd "$1" && pwd)"
jobs="${2:-4}"
. "$(dirname "$0")/wine-env.sh"
# Prefix and locale are made once before the parallel run; every test shares the server.
(wine_env "$build/wine")
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?
WINEPREFIX="$build/wine/prefix" "$wine_env_server" -k 2>/dev/null || true
exit "$status"
