#!/usr/bin/env bash
# Runs one Windows program under Wine with the Wine root of a build tree (CTest's emulator
# for the cross build). Programs that open windows need WINE_SESSION=1 (a test's
# ENVIRONMENT property): they then run in a session of their own (scripts/wine-env.sh).
# Usage: scripts/wine-run.sh <wine-root> <program.exe> [args...]
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
wine_env "$1"
shift
if [ "${WINE_SESSION:-0}" != 1 ]; then
  exec "$wine_env_loader" "$@"
fi
trap wine_env_stop EXIT
wine_env_session
status=0
wine "$@" || status=$?
exit "$status"
