#!/usr/bin/env bash
# Runs the real program in Phong with Mesa's llvmpipe on rasterizer threads, on a private
# Xvfb, under fence_race_preload.so: the race between a rasterizer thread signalling a
# scene's fence and the drawing thread freeing it is widened (20 us) and every destroy of a
# mutex another thread holds is written to a report. Two runs:
#  - with glFenceSync hidden from the program (as a driver without ARB_sync): the report
#    must show races, or the widening does not reach the driver and the other run proves
#    nothing. The race needs the drawing thread to take a scene's slot again just as the
#    scene's last rasterizer thread signals it; on a loaded machine a run can fall into a
#    rhythm where that never happens, and the next run into one where it does. So the
#    program is started again, up to CONTROL_RUNS times of CONTROL_SECONDS, until
#    CONTROL_RACES races have been seen: on an idle machine in a fraction of a second.
#  - as it is: the view keeps its fence syncs, so the report must stay empty for
#    FENCE_RACE_SECONDS (default 4) or three times as long as the first runs needed to see
#    their races, whichever is longer (at most WATCH_SECONDS): long enough for the detector,
#    in this machine's conditions, to have caught the race several times over.
# Both runs must end with status 0 when their window is closed.
# Usage: fence_race_check.sh VANTOREL XSEND-CLOSE PRELOAD
set -euo pipefail
exe=$1 xsend_close=$2 preload=$3
run_seconds=${FENCE_RACE_SECONDS:-4}
readonly CONTROL_RACES=3 CONTROL_RUNS=6 CONTROL_SECONDS=10 WATCH_SECONDS=120

source "$(dirname "$0")/../../scripts/program-session.sh"
session_start
session_software_gl 4

# run_program NAME HIDE_SYNC SECONDS [RACES]: one run of SECONDS once the window shows, or
# until the report has RACES lines; sets `races` to the report's lines and `seconds` to how
# long the run went on.
run_program() {
  local report=$session_dir/$1.races until=${4:-0} start now
  : >"$report"
  session_launch --name Vantorel env FENCE_RACE_REPORT="$report" FENCE_RACE_HIDE_SYNC="$2" \
    LD_PRELOAD="$preload" "$exe"
  session_wait_for_window 30 "無題 - Vantorel"
  start=$(date +%s%N)
  while now=$(date +%s%N); [ $(((now - start) / 1000000000)) -lt "$3" ]; do
    [ "$until" -gt 0 ] && [ "$(wc -l <"$report")" -ge "$until" ] && break
    sleep 0.1
  done
  seconds=$(((now - start + 999999999) / 1000000000))
  session_close 30 "$xsend_close" || true
  races=$(wc -l <"$report")
  echo "$1: $races destroys of a held mutex in $seconds s, exit status ${session_status:-none (still running)}"
  [ "$session_status" = 0 ] || { echo "$1: the program did not end cleanly when closed" >&2; exit 1; }
}

control_races=0 control_seconds=0
for run in $(seq 1 "$CONTROL_RUNS"); do
  run_program "without glFenceSync ($run)" 1 "$CONTROL_SECONDS" $((CONTROL_RACES - control_races))
  control_races=$((control_races + races)) control_seconds=$((control_seconds + seconds))
  [ "$control_races" -lt "$CONTROL_RACES" ] || break
done
[ "$control_races" -ge "$CONTROL_RACES" ] || {
  echo "$control_races races in $CONTROL_RUNS runs without the syncs: the widening did not work" >&2
  exit 1
}
watch=$((3 * control_seconds > run_seconds ? 3 * control_seconds : run_seconds))
watch=$((watch < WATCH_SECONDS ? watch : WATCH_SECONDS))
run_program "with the kept syncs" 0 "$watch"
[ "$races" -eq 0 ] || { head -n 5 "$session_dir/with the kept syncs.races" >&2; exit 1; }
