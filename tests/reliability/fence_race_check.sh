#!/usr/bin/env bash
# Runs the real program in Phong with Mesa's llvmpipe on rasterizer threads, on a private
# Xvfb, under fence_race_preload.so: the race between a rasterizer thread signalling a
# scene's fence and the drawing thread freeing it is widened (20 us) and every destroy of a
# mutex another thread holds is written to a report. Two runs, each FENCE_RACE_SECONDS
# (default 4) long:
#  - as it is: the view keeps its fence syncs, so the report must stay empty;
#  - with glFenceSync hidden from the program (as a driver without ARB_sync): the report
#    must show races, or the widening no longer reaches the driver and the first run
#    proves nothing.
# Both runs must end with status 0 when their window is closed.
# Usage: fence_race_check.sh VANTOREL XSEND-CLOSE PRELOAD
set -euo pipefail
exe=$1 xsend_close=$2 preload=$3
run_seconds=${FENCE_RACE_SECONDS:-4}

source "$(dirname "$0")/../../scripts/program-session.sh"
session_start
session_software_gl 4

# run_program NAME HIDE_SYNC: one run; sets `races` to the number of lines in the report.
run_program() {
  local report=$session_dir/$1.races
  : >"$report"
  session_launch --name Vantorel env FENCE_RACE_REPORT="$report" FENCE_RACE_HIDE_SYNC="$2" \
    LD_PRELOAD="$preload" "$exe"
  session_wait_for_window 30 "無題 - Vantorel"
  sleep "$run_seconds"
  session_close 30 "$xsend_close" || true
  races=$(wc -l <"$report")
  echo "$1: $races destroys of a held mutex, exit status ${session_status:-none (still running)}"
  [ "$session_status" = 0 ] || { echo "$1: the program did not end cleanly when closed" >&2; exit 1; }
}

run_program "with the kept syncs" 0
[ "$races" -eq 0 ] || { head -n 5 "$session_dir/with the kept syncs.races" >&2; exit 1; }
run_program "without glFenceSync" 1
[ "$races" -gt 0 ] || { echo "no race without the syncs: the widening did not work" >&2; exit 1; }
