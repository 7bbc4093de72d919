#!/usr/bin/env bash
# Whole-program measurements, all on one private Xvfb. Runs alternate, and the order of the
# programs turns round from one run to the next, so neither is always the one that starts
# first.
#  1. Start-up and animation: Vantorel against vantorel_peer (the same GTK window and GLX
#     set-up, clearing and swapping on every frame-clock tick and nothing else) and
#     vantorel_floor (the same frame through the same view code in a plain Xlib + GLX
#     window, paced like GDK): time to the first frame painted all through, peak resident
#     memory, CPU while animating at the display's pace, the program's and the X server's.
#  2. Start-up steps: the instructions each program runs from its start to its first frame
#     on the screen, per step, counted by callgrind (independent of the machine's load):
#     loading (before main), the toolkit's start (gtk_init), window and GL set-up (to the
#     last make-current before the first swap), the first frame (to that swap), until it
#     shows.
#  3. What the framework costs per frame: Vantorel against the floor, per shading mode
#     (chosen through the View menu) at 640x480 and resized to 1920x1080; the floor draws a
#     view of the size Vantorel's view has. CPU per frame and frames per second, counted
#     from outside; CPU of the program alone and with the X server's.
#  4. Rasterizer threads: Vantorel with each LP_NUM_THREADS setting against the floor on
#     the same number of rasterizer threads (for "rule", the number Vantorel chose, as
#     counted in its process), per mode and size.
# In 1 to 3 every program runs with the same LP_NUM_THREADS: 0 (the drawing thread only)
# unless the caller set one. Prints the medians, the ratios to the peer or floor, and the
# goals of measurement 1 (the others are reported, not judged).
# Usage: bench/whole_program/measure.sh <build-dir>
# Environment: WP_MEASURE (which of "startup steps frames threads" to run, default all),
# WP_RUNS (runs per program in 1, default 7), WP_CPU_MS (CPU window in 1, default 10000),
# WP_STRICT=1 (exit 1 when a goal is missed), WP_FRAME_RUNS (runs per program, mode and
# size in 3 and 4, default 5), WP_FRAME_MS (CPU window in 3 and 4, default 5000),
# WP_THREADS (Vantorel's settings in 4: "rule" or LP_NUM_THREADS values, default "rule"),
# WP_MODES (shading modes in 3 and 4, default "flat gouraud phong"),
# WP_THREAD_SIZES (window sizes in 4, default "640x480 1920x1080"), WP_SCREEN (the screen,
# default 1920x1080; the largest of WP_THREAD_SIZES where one is larger), WP_KEEP (a folder to keep
# the probe's raw results in, for report.py; by default they go with the run).
set -euo pipefail
build=$(cd "${1:?usage: $0 <build-dir>}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
read -r -a measures <<<"${WP_MEASURE:-startup steps frames threads}"
runs=${WP_RUNS:-7}
cpu_ms=${WP_CPU_MS:-10000}
frame_runs=${WP_FRAME_RUNS:-5}
frame_ms=${WP_FRAME_MS:-5000}
read -r -a thread_settings <<<"${WP_THREADS:-rule}"
read -r -a thread_sizes <<<"${WP_THREAD_SIZES:-640x480 1920x1080}"
frame_sizes=(640x480 1920x1080)
read -r -a modes <<<"${WP_MODES:-flat gouraud phong}"
probe=$build/bench/whole_program/vantorel_wp_probe
peer=$build/bench/whole_program/vantorel_peer
floor=$build/bench/whole_program/vantorel_floor
app=$build/app/Vantorel
for exe in "$probe" "$peer" "$floor" "$app"; do
  [ -x "$exe" ] || { echo "missing $exe (build with -DVANTOREL_BENCH=ON)" >&2; exit 1; }
done
measuring() { [[ " ${measures[*]} " == *" $1 "* ]]; }

# The screen: WP_SCREEN, or the largest window size of measurement 4 where one is larger.
screen=${WP_SCREEN:-1920x1080}
for size in "${thread_sizes[@]}"; do
  [ $((${size%x*} * ${size#*x})) -le $((${screen%x*} * ${screen#*x})) ] || screen=$size
done

# All programs see the same environment: a private Xvfb and settings folder (Vantorel writes
# its settings file at start-up), GDK on X11, no accessibility bus, Mesa's llvmpipe, in 1
# to 3 rasterizing on the drawing thread (LP_NUM_THREADS=0) unless a setting was given.
# With WP_KEEP the probe's results go there and stay.
source "$here/../../scripts/program-session.sh"
session_start "${screen}x24"
session_software_gl "${LP_NUM_THREADS:-0}"
work=$session_dir
[ -z "${WP_KEEP:-}" ] || { mkdir -p "$WP_KEEP"; work=$(cd "$WP_KEEP" && pwd); }

# probe OUT [probe option...] -- PROGRAM [ARG...]: one measured run, the X server's CPU
# counted too; the output is kept in OUT, and shown when the run fails.
probe() {
  local out=$1
  shift
  "$probe" --server "$xvfb_pid" "$@" >"$out" && return 0
  echo "failed: $*" >&2
  cat "$out" >&2
  return 1
}

# in_turn RUN COMMAND...: runs the commands (each one word, a function's name with its
# arguments split at ':'), starting with the one RUN names: run 1 starts with the first,
# run 2 with the second, and so on round.
in_turn() {
  local run=$1 i n
  shift
  n=$#
  local -a commands=("$@")
  for ((i = 0; i < n; ++i)); do
    local -a words
    IFS=: read -r -a words <<<"${commands[(run - 1 + i) % n]}"
    "${words[@]}" || return 1
  done
}

# One untimed start of each first, so that all find the shared libraries in the page cache
# (and GDK its GL visuals on the screen).
for exe in "$app" "$peer" "$floor"; do
  probe "$work/warm-up" --settle 0 --cpu 200 -- "$exe" || exit 1
done

# Measurement 1: start-up and animation.
start_run() {
  local name=$1 run=$2 exe=$app
  [ "$name" = peer ] && exe=$peer
  [ "$name" = floor ] && exe=$floor
  probe "$work/startup.$name.$run" --settle 1000 --cpu "$cpu_ms" -- "$exe"
}
if measuring startup; then
  for i in $(seq 1 "$runs"); do
    in_turn "$i" start_run:Vantorel:"$i" start_run:peer:"$i" start_run:floor:"$i" || exit 1
  done
fi

# Measurement 2: start-up steps under callgrind, once each (the counts hardly vary).
step_run() {
  local name=$1 exe=$app out=$work/steps.$1
  [ "$name" = peer ] && exe=$peer
  [ "$name" = floor ] && exe=$floor
  mkdir -p "$out"
  probe "$out/probe" --settle 0 --cpu 100 --prepare 'callgrind_control -d shown "$WP_PID" >/dev/null' \
    -- valgrind --tool=callgrind --callgrind-out-file="$out/part" \
    --dump-before=main --dump-after=gtk_init_check --dump-after=glXMakeCurrent \
    --dump-after=glXMakeContextCurrent --dump-before=glXSwapBuffers "$exe" 2>"$out/valgrind"
}
steps_measured=0
if measuring steps; then
  if command -v valgrind >/dev/null && command -v callgrind_control >/dev/null; then
    for name in Vantorel peer floor; do step_run "$name" || exit 1; done
    steps_measured=1
  else
    echo "valgrind (callgrind) is not installed: no start-up steps" >&2
  fi
fi

# Measurement 3: against the floor. The View menu's shading items by their place in it.
declare -A menu_keys=([flat]="Home Return" [gouraud]="Home Down Return"
                      [phong]="Home Down Down Return")
# Vantorel in MODE at its own 640x480 or resized to SIZE, with LP_NUM_THREADS as it is
# or, given SETTING, set to it ("rule": unset); results in OUT.
app_frame_run() {
  local size=$1 mode=$2 out=$3 setting=${4:-} prepare
  local -a with=(env)
  [ "$setting" = rule ] && with+=(-u LP_NUM_THREADS)
  [ -n "$setting" ] && [ "$setting" != rule ] && with+=("LP_NUM_THREADS=$setting")
  prepare="xdotool windowfocus --sync \$WP_WINDOW key alt+v && sleep 0.2"
  prepare+=" && xdotool key ${menu_keys[$mode]}"
  [ "$size" = 640x480 ] || prepare+=" && xdotool windowsize --sync \$WP_WINDOW ${size/x/ }"
  "${with[@]}" "$probe" --server "$xvfb_pid" --settle 1000 --cpu "$frame_ms" \
    --prepare "$prepare" -- "$app" >"$out" || { cat "$out" >&2; return 1; }
}
# The floor in MODE with a view of Vantorel's at SIZE, on THREADS rasterizer threads (as
# it is when not given); results in OUT.
floor_frame_run() {
  local size=$1 mode=$2 out=$3 threads=${4:-$LP_NUM_THREADS}
  LP_NUM_THREADS=$threads probe "$out" --settle 1000 --cpu "$frame_ms" -- \
    "$floor" --mode "$mode" --size "${view_of[$size]}"
}
key_of() { sed -n "s/^$2=//p" "$1" | grep .; }
# The size of Vantorel's view in a window of each size, and the number of rasterizer
# threads its own rule gives on this screen, from one short run each.
declare -A view_of
rule_threads=""
for size in "${frame_sizes[@]}" "${thread_sizes[@]}"; do
  [ -z "${view_of[$size]:-}" ] || continue
  frame_ms=500 app_frame_run "$size" flat "$work/calibration" rule || exit 1
  view_of[$size]=$(key_of "$work/calibration" view) || exit 1
  rule_threads=$(key_of "$work/calibration" rasterizer_threads) || exit 1
done
if measuring frames; then
  for size in "${frame_sizes[@]}"; do
    for mode in "${modes[@]}"; do
      for i in $(seq 1 "$frame_runs"); do
        out=$work/frames.$size.$mode.$i
        in_turn "$i" "app_frame_run:$size:$mode:$out.Vantorel" \
          "floor_frame_run:$size:$mode:$out.floor" || exit 1
      done
    done
  done
fi

# Measurement 4: the rasterizer threads.
threads_of() { if [ "$1" = rule ]; then echo "$rule_threads"; else echo "$1"; fi; }
if measuring threads; then
  for size in "${thread_sizes[@]}"; do
    for mode in "${modes[@]}"; do
      for i in $(seq 1 "$frame_runs"); do
        for setting in "${thread_settings[@]}"; do
          out=$work/threads.$size.$mode.$i.$setting
          in_turn "$i" "app_frame_run:$size:$mode:$out.Vantorel:$setting" \
            "floor_frame_run:$size:$mode:$out.floor:$(threads_of "$setting")" || exit 1
        done
      done
    done
  done
fi

/usr/bin/python3 "$here/report.py" "$work" "${WP_STRICT:-0}" "$screen" "${measures[*]}" \
  "$runs" "$steps_measured" "$frame_runs" "${thread_sizes[*]}" "${thread_settings[*]}" \
  "$rule_threads" "${modes[*]}"
