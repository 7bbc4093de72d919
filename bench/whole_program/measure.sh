#!/usr/bin/env bash
# Whole-program measurements, all on one private Xvfb, runs alternating:
#  1. Vantorel against vantorel_peer (the same GTK window and GLX set-up, clearing and
#     swapping on every frame-clock tick and nothing else): time to the first painted
#     frame, CPU use while animating at the display's pace, peak resident memory.
#  2. What the framework costs per frame: Vantorel against vantorel_floor (the same frame
#     through the same view code in a plain Xlib + GLX window, paced like GDK), per shading
#     mode (chosen through the View menu) at 640x480 and resized to 1920x1080; the floor
#     draws a view of the size Vantorel's view had in the same run. CPU per frame and
#     frames per second, both counted from outside.
#  3. What llvmpipe's rasterizer threads bring: Vantorel with the thread count it chooses
#     for itself (LP_NUM_THREADS unset) against the floor on the drawing thread
#     (LP_NUM_THREADS=0), per mode and size as in 2.
# In 1 and 2 every program runs with the same LP_NUM_THREADS: 0 (the drawing thread only)
# unless the caller set one. Prints the medians, the ratios to the peer or floor, and the
# goals of measurement 1 (2 and 3 are reported, not judged).
# Usage: bench/whole_program/measure.sh <build-dir>
# Environment: WP_RUNS (runs per program in 1, default 7), WP_CPU_MS (CPU window in 1,
# default 10000), WP_STRICT=1 (exit 1 when a goal is missed), WP_FRAME_RUNS (runs per
# program, mode and size in 2 and 3, default 5), WP_FRAME_MS (CPU window in 2 and 3,
# default 5000), WP_THREADS (Vantorel's settings in 3, alternating in each run: "rule" or
# a LP_NUM_THREADS value, default "rule"), WP_THREADS_ONLY=1 (measurement 3 alone).
set -euo pipefail
build=$(cd "${1:?usage: $0 <build-dir>}" && pwd)
runs=${WP_RUNS:-7}
cpu_ms=${WP_CPU_MS:-10000}
frame_runs=${WP_FRAME_RUNS:-5}
frame_ms=${WP_FRAME_MS:-5000}
read -r -a thread_settings <<<"${WP_THREADS:-rule}"
threads_only=${WP_THREADS_ONLY:-0}
probe=$build/bench/whole_program/vantorel_wp_probe
peer=$build/bench/whole_program/vantorel_peer
floor=$build/bench/whole_program/vantorel_floor
app=$build/app/Vantorel
for exe in "$probe" "$peer" "$floor" "$app"; do
  [ -x "$exe" ] || { echo "missing $exe (build with -DVANTOREL_BENCH=ON)" >&2; exit 1; }
done

# All programs see the same environment: a private Xvfb and settings folder (Vantorel writes
# its settings file at start-up), GDK on X11, no accessibility bus, Mesa's llvmpipe, in 1
# and 2 rasterizing on the drawing thread (LP_NUM_THREADS=0) unless a setting was given.
source "$(dirname "$0")/../../scripts/program-session.sh"
session_start 1920x1080x24
session_software_gl "${LP_NUM_THREADS:-0}"
work=$session_dir

# One untimed start of each first, so that all find the shared libraries in the page cache.
for exe in "$app" "$peer" "$floor"; do
  "$probe" --settle 0 --cpu 200 -- "$exe" >/dev/null || { echo "warm-up of $exe failed" >&2; exit 1; }
done

# Measurement 1: against the peer.
status=0
[ "$threads_only" = 1 ] && runs=0
for i in $(seq 1 "$runs"); do
  for name in Vantorel peer; do
    exe=$app; [ "$name" = peer ] && exe=$peer
    if ! "$probe" --settle 1000 --cpu "$cpu_ms" -- "$exe" >"$work/$name.$i"; then
      echo "run $i of $name failed:" >&2; cat "$work/$name.$i" >&2; status=1
    fi
  done
done
[ $status -eq 0 ] || exit $status

# Measurement 2: against the floor. The View menu's shading items by their place in it.
declare -A menu_keys=([flat]="Home Return" [gouraud]="Home Down Return"
                      [phong]="Home Down Down Return")
# Vantorel in <mode>, at its own 640x480 or resized to <size>, with LP_NUM_THREADS as it is
# or, given [setting], set to it ("rule": unset); results in <out>.
app_frame_run() {
  local size=$1 mode=$2 out=$3 setting=${4:-} prepare
  local -a with=(env)
  [ "$setting" = rule ] && with+=(-u LP_NUM_THREADS)
  [ -n "$setting" ] && [ "$setting" != rule ] && with+=("LP_NUM_THREADS=$setting")
  prepare="xdotool windowfocus --sync \$WP_WINDOW key alt+v && sleep 0.2"
  prepare+=" && xdotool key ${menu_keys[$mode]}"
  [ "$size" = 640x480 ] || prepare+=" && xdotool windowsize --sync \$WP_WINDOW ${size/x/ }"
  "${with[@]}" "$probe" --settle 1000 --cpu "$frame_ms" --prepare "$prepare" -- "$app" >"$out"
}
# The floor in <mode> with a view of the size Vantorel's view had in <app-out>; results in
# <out>.
floor_frame_run() {
  local mode=$1 app_out=$2 out=$3 view
  view=$(sed -n 's/^view=//p' "$app_out" | grep .) &&
    "$probe" --settle 1000 --cpu "$frame_ms" -- "$floor" --mode "$mode" --size "$view" >"$out"
}
# One frame run of 2: Vantorel, then the floor. Results in <out>.Vantorel and <out>.floor.
frame_run() {
  app_frame_run "$1" "$2" "$3.Vantorel" && floor_frame_run "$2" "$3.Vantorel" "$3.floor"
}
# One frame run of 3: Vantorel with each thread setting, then the floor on the drawing
# thread. Results in <out>.<setting> and <out>.floor.
threads_run() {
  local size=$1 mode=$2 out=$3 setting
  for setting in "${thread_settings[@]}"; do
    app_frame_run "$size" "$mode" "$out.$setting" "$setting" || return 1
  done
  LP_NUM_THREADS=0 floor_frame_run "$mode" "$out.${thread_settings[0]}" "$out.floor"
}
[ "$threads_only" = 1 ] || for size in 640x480 1920x1080; do
  for mode in flat gouraud phong; do
    for i in $(seq 1 "$frame_runs"); do
      out=$work/frames.$size.$mode.$i
      frame_run "$size" "$mode" "$out" ||
        { echo "frame run $i, $mode at $size, failed:" >&2; cat "$out".* >&2; exit 1; }
    done
  done
done

# Measurement 3: the rasterizer threads.
for size in 640x480 1920x1080; do
  for mode in flat gouraud phong; do
    for i in $(seq 1 "$frame_runs"); do
      out=$work/threads.$size.$mode.$i
      threads_run "$size" "$mode" "$out" ||
        { echo "thread run $i, $mode at $size, failed:" >&2; cat "$out".* >&2; exit 1; }
    done
  done
done

/usr/bin/python3 - "$work" "$runs" "${WP_STRICT:-0}" "$frame_runs" "$threads_only" \
  "${thread_settings[@]}" <<'PY'
import statistics, sys
work, runs, strict = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
frame_runs, threads_only, settings = int(sys.argv[4]), sys.argv[5] == "1", sys.argv[6:]
def read(path, key):
    for line in open(path):
        k, _, v = line.strip().partition("=")
        if k == key:
            return v
    raise SystemExit(f"{path}: no {key}")
def values(name, key):
    return [float(read(f"{work}/{name}.{i}", key)) for i in range(1, runs + 1)]
rows = [("first painted frame", "first_frame_ms", "ms", 1),
        ("CPU while animating", "cpu_core_fraction", "core", 3),
        ("peak resident memory", "vm_hwm_kb", "MiB", 1)]
def report_threads():
    print(f"\nrasterizer threads: Vantorel with each LP_NUM_THREADS setting ('rule': its own) "
          f"against the floor on the drawing thread (0); {frame_runs} runs each, alternating, "
          "medians; CPU ms per frame (all threads), frames/s presented")
    print(f"{'window':10}{'mode':9}{'setting':>8}{'ms/frame':>10}{'floor':>8}{'ratio':>7}"
          f"{'frames/s':>10}{'floor':>8}{'ratio':>7}")
    for size in ("640x480", "1920x1080"):
        for mode in ("flat", "gouraud", "phong"):
            def of(name, key):
                return statistics.median(
                    float(read(f"{work}/threads.{size}.{mode}.{i}.{name}", key))
                    for i in range(1, frame_runs + 1))
            cpu_f, fps_f = of("floor", "cpu_ms_per_frame"), of("floor", "frames_per_s")
            for setting in settings:
                cpu, fps = of(setting, "cpu_ms_per_frame"), of(setting, "frames_per_s")
                print(f"{size:10}{mode:9}{setting:>8}{cpu:10.2f}{cpu_f:8.2f}{cpu / cpu_f:7.2f}"
                      f"{fps:10.1f}{fps_f:8.1f}{fps / fps_f:7.2f}")
if threads_only:
    report_threads()
    sys.exit(0)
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

print(f"\nframe cost against the floor: {frame_runs} runs each, alternating, medians; "
      "CPU ms per frame (all threads), frames/s presented")
print(f"{'window':10}{'mode':9}{'view':>10}{'Vantorel':>10}{'floor':>8}{'ratio':>7}"
      f"{'Vantorel':>10}{'floor':>8}   ratio per run")
print(f"{'':19}{'':>10}{'ms/frame':>10}{'':>8}{'':>7}{'frames/s':>10}{'':>8}")
for size in ("640x480", "1920x1080"):
    for mode in ("flat", "gouraud", "phong"):
        def of(name, key):
            return [float(read(f"{work}/frames.{size}.{mode}.{i}.{name}", key))
                    for i in range(1, frame_runs + 1)]
        view = read(f"{work}/frames.{size}.{mode}.1.Vantorel", "view")
        cpu_v, cpu_f = of("Vantorel", "cpu_ms_per_frame"), of("floor", "cpu_ms_per_frame")
        m_v, m_f = statistics.median(cpu_v), statistics.median(cpu_f)
        spread = " ".join(f"{v / f:.2f}" for v, f in zip(cpu_v, cpu_f))
        print(f"{size:10}{mode:9}{view:>10}{m_v:10.2f}{m_f:8.2f}{m_v / m_f:7.2f}"
              f"{statistics.median(of('Vantorel', 'frames_per_s')):10.1f}"
              f"{statistics.median(of('floor', 'frames_per_s')):8.1f}   {spread}")
report_threads()
sys.exit(1 if strict and missed else 0)
PY
