#!/usr/bin/env bash
# Vantorel natively on Wayland (Weston) against Vantorel on X11 (Xvfb), in the same run:
# frames per second and CPU per frame in each shading mode at 640x480 and maximised to a
# 1920x1080 screen. See measure.py.
# Usage: bench/wayland/measure.sh <build-dir>
set -euo pipefail
exec /usr/bin/python3 "$(dirname "$0")/measure.py" "$@"
