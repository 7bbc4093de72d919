#!/usr/bin/env bash
# Starts the program from a build tree. On a machine without a display it runs the program
# on a private Xvfb, saves a screenshot after the first frames and ends it cleanly.
set -euo pipefail
build=${1:-build/run}
exe="$build/app/Vantorel"
if [ ! -x "$exe" ]; then
  echo "No program at $exe: build it first (make run builds it in build/run)." >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "${@:2}"
fi
exec "$(dirname "$0")/headless-run.sh" "$exe" "${@:2}"
