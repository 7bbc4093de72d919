#!/usr/bin/env bash
# Runs one Windows program under Wine with the Wine root of a build tree (CTest's emulator
# for the cross build). Usage: scripts/wine-run.sh <wine-root> <program.exe> [args...]
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
wine_env "$1"
shift
exec "$wine_env_loader" "$@"
