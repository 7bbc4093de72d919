#!/usr/bin/env bash
# How fast the arm64 program draws under qemu-user on this machine: frames a second in each
# shading mode (chosen through the View menu) in its own 640x480 window on a private Xvfb,
# counted from outside by the whole-program probe (X Damage reports of the GL surface), and
# the CPU the emulated program uses. Prints the medians of the runs.
# Usage: scripts/bench-arm64.sh <aarch64 build dir> <bench build dir>
# (make arm64 builds the first; the probe comes from `make bench`'s tree, or just
#  `cmake --build build/bench --target vantorel_wp_probe`). Environment: ARM64_RUNS (runs
# per mode, default 3), ARM64_FRAME_MS (counting window, default 10000).
set -euo pipefail
program=$(cd "${1:?usage: $0 <aarch64 build dir> <bench build dir>}" && pwd)/emulated/Vantorel
probe=$(cd "${2:?usage: $0 <aarch64 build dir> <bench build dir>}" && pwd)/bench/whole_program/vantorel_wp_probe
runs=${ARM64_RUNS:-3}
frame_ms=${ARM64_FRAME_MS:-10000}
for exe in "$program" "$probe"; do
  [ -x "$exe" ] || { echo "missing $exe" >&2; exit 1; }
done

source "$(dirname "$0")/program-session.sh"
session_start 1280x1024x24
work=$session_dir

# The View menu's shading items by their place in it.
declare -A menu_keys=([flat]="Home Return" [gouraud]="Home Down Return"
                      [phong]="Home Down Down Return")
for mode in flat gouraud phong; do
  prepare="xdotool windowfocus --sync \$WP_WINDOW key alt+v && sleep 0.5"
  prepare+=" && xdotool key ${menu_keys[$mode]}"
  for i in $(seq 1 "$runs"); do
    "$probe" --settle 2000 --cpu "$frame_ms" --prepare "$prepare" -- "$program" \
      >"$work/$mode.$i" || { echo "run $i in $mode failed:" >&2; cat "$work/$mode.$i" >&2; exit 1; }
  done
done

/usr/bin/python3 - "$work" "$runs" <<'PY'
import statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
def value(mode, i, key):
    for line in open(f"{work}/{mode}.{i}"):
        k, _, v = line.strip().partition("=")
        if k == key:
            return v
    raise SystemExit(f"{mode}.{i}: no {key}")
print(f"arm64 program under qemu-user, llvmpipe, 640x480 window, {runs} runs per mode, medians")
print(f"{'mode':9}{'view':>10}{'frames/s':>10}{'CPU (cores)':>13}{'first frame':>13}   frames/s per run")
for mode in ("flat", "gouraud", "phong"):
    fps = [float(value(mode, i, "frames_per_s")) for i in range(1, runs + 1)]
    cpu = [float(value(mode, i, "cpu_core_fraction")) for i in range(1, runs + 1)]
    first = [float(value(mode, i, "first_frame_ms")) for i in range(1, runs + 1)]
    print(f"{mode:9}{value(mode, 1, 'view'):>10}{statistics.median(fps):10.1f}"
          f"{statistics.median(cpu):13.2f}{statistics.median(first) / 1000:12.1f}s   "
          + " ".join(f"{v:.1f}" for v in fps))
PY
