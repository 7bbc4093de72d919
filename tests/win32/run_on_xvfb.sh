#!/usr/bin/env bash
# Runs a Windows test program under the build tree's Wine on a private Xvfb with openbox.
# Usage: tests/win32/run_on_xvfb.sh <wine-root> <program.exe> [args...]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
. "$here/scripts/wine-env.sh"
wine_env "$1"
shift
xvfb_pid="" wm_pid=""
trap '[ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null; true' EXIT
wine_env_xvfb
wine "$@"
