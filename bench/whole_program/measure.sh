#!/usr/bin/env bash
# Whole-program measurements of Vantorel against vantorel_peer (the same GTK window and
# GLX set-up, clearing and swapping on every frame-clock tick and nothing else), side by
# side on one private Xvfb, runs alternating: time to the first painted frame, CPU use
# while animating at the display's pace, peak resident memory. Prints the medians, the
# ratios Vantorel / peer and the goals.
# Usage: bench/whole_program/measure.sh <build-dir>
# Environment: WP_RUNS (runs per program, default 7), WP_CPU_MS (CPU window, default
# 10000), WP_STRICT=1 (exit 1 when a goal is missed).
set -euo pipefail
build=$(cd "${1:?usage: $0 <build-dir>}" && pwd)
runs=${WP_RUNS:-7}
cpu_ms=${WP_CPU_MS:-10000}
probe=$build/bench/whole_program/vantorel_wp_probe
peer=$build/bench/whole_program/vantorel_peer
app=$build/app/Vantorel
for exe in "$probe" "$peer" "$app"; do
  [ -x "$exe" ] || { echo "missing $exe (build with -DVANTOREL_BENCH=ON)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/../../scripts/private-xvfb.sh"
start_private_xvfb

# Both programs see the same environment: Mesa's llvmpipe, GDK on X11, no accessibility
# bus, and a private settings folder (Vantorel writes its settings file at start-up).
export GDK_BACKEND=x11 LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
export NO_AT_BRIDGE=1 XDG_CONFIG_HOME="$work/config"
unset WAYLAND_DISPLAY

# One untimed start of each first, so that both find the shared libraries in the page cache.
for exe in "$app" "$peer"; do
  "$probe" --settle 0 --cpu 200 -- "$exe" >/dev/null || { echo "warm-up of $exe failed" >&2; exit 1; }
done

status=0
for i in $(seq 1 "$runs"); do
  for name in Vantorel peer; do
    exe=$app; [ "$name" = peer ] && exe=$peer
    if ! "$probe" --settle 1000 --cpu "$cpu_ms" -- "$exe" >"$work/$name.$i"; then
      echo "run $i of $name failed:" >&2; cat "$work/$name.$i" >&2; status=1
    fi
  done
done
[ $status -eq 0 ] || exit $status

/usr/bin/python3 - "$work" "$runs" "${WP_STRICT:-0}" <<'PY'
import statistics, sys
work, runs, strict = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
def values(name, key):
    out = []
    for i in range(1, runs + 1):
        for line in open(f"{work}/{name}.{i}"):
            k, _, v = line.strip().partition("=")
            if k == key:
                out.append(float(v))
    return out
rows = [("first painted frame", "first_frame_ms", "ms", 1),
        ("CPU while animating", "cpu_core_fraction", "core", 3),
        ("peak resident memory", "vm_hwm_kb", "MiB", 1)]
med = {}
print(f"{runs} runs each, alternating, one private Xvfb, Mesa llvmpipe, 640x480 window")
print(f"{'':24}{'Vantorel':>12}{'peer':>12}{'ratio':>8}   Vantorel runs")
for label, key, unit, digits in rows:
    scale = 1 / 1024 if unit == "MiB" else 1
    v = [x * scale for x in values("Vantorel", key)]
    p = [x * scale for x in values("peer", key)]
    mv, mp = statistics.median(v), statistics.median(p)
    med[key] = (mv, mp)
    spread = " ".join(f"{x:.{digits}f}" for x in v)
    print(f"{label + ' (' + unit + ')':24}{mv:12.{digits}f}{mp:12.{digits}f}{mv / mp:8.2f}   {spread}")
goals = [("start-up within 1.5x of the peer", med["first_frame_ms"][0] / med["first_frame_ms"][1] <= 1.5),
         ("peak memory within 1.3x of the peer", med["vm_hwm_kb"][0] / med["vm_hwm_kb"][1] <= 1.3),
         ("under one core while animating", med["cpu_core_fraction"][0] < 1.0)]
missed = 0
for text, met in goals:
    print(f"goal: {text}: {'met' if met else 'MISSED'}")
    missed += not met
sys.exit(1 if strict and missed else 0)
PY
