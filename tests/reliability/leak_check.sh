#!/usr/bin/env bash
# Runs the real program for ten seconds on a private Xvfb under valgrind's memcheck,
# closes its window the way a window manager's close box does, and passes when it ends
# with status 0 and no definitely lost block was allocated with our code on the stack
# (app/, view/, platform/, quorlin/). Library one-time allocations are suppressed by
# library object in valgrind.supp; a definite loss with no frame of ours is reported but
# does not fail the test.
# Usage: leak_check.sh VALGRIND VANTOREL XSEND-CLOSE SUPPRESSIONS SOURCE-DIR
set -euo pipefail
valgrind=$1 exe=$2 xsend_close=$3 supp=$4 source_dir=$5
run_seconds=${LEAK_CHECK_SECONDS:-10}

# Mesa's software rasteriser without worker threads keeps valgrind's run fast enough.
source "$(dirname "$0")/../../scripts/program-session.sh"
session_start
session_software_gl 0
log=$session_dir/memcheck.log
session_launch --name "Vantorel under valgrind" "$valgrind" --tool=memcheck --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 --fullpath-after= \
  --suppressions="$supp" --log-file="$log" "$exe"

if ! session_wait_for_window 60 "無題 - Vantorel"; then
  cat "$log" >&2 || true
  exit 1
fi
sleep "$run_seconds"
if ! session_close 120 "$xsend_close"; then
  tail -n 40 "$log" >&2 || true
  exit 1
fi
status=$session_status

[ -n "${LEAK_CHECK_LOG:-}" ] && cp "$log" "$LEAK_CHECK_LOG"
/usr/bin/python3 - "$log" "$status" "$source_dir" "$exe" <<'PY'
import os, re, sys
log, status, source_dir, exe = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
lines = [re.sub(r"^==\d+== ?", "", l) for l in open(log, errors="replace").read().splitlines()]
# Frames of ours: source files under these folders, the program binary, libquorlin.
ours = [os.path.join(source_dir, d) + "/" for d in ("app", "view", "platform", "quorlin")]
def is_ours(frame):
    m = re.search(r"\(([^()]*)\)\s*$", frame)  # "(/path/file.cpp:123)" or "(in /path/object)"
    if not m:
        return False
    location = m.group(1)
    if location.startswith("in "):
        obj = location[3:]
        return os.path.realpath(obj) == os.path.realpath(exe) or "libquorlin" in os.path.basename(obj)
    return any(location.startswith(o) for o in ours)
# memcheck's reports are blocks separated by blank lines: a header, then the stack.
blocks, current = [], []
for line in lines + [""]:
    if line.strip():
        current.append(line)
    elif current:
        blocks.append(current)
        current = []
memory_error = re.compile(r"^(Invalid (read|write|free)|Conditional jump|Use of uninitialised|"
                          r"Syscall param|Mismatched free|Source and destination overlap)")
failures, noted = [], []
for block in blocks:
    header, frames = block[0], [l for l in block[1:] if re.match(r"\s+(at|by) 0x", l)]
    if "definitely lost in loss record" in header or memory_error.match(header):
        (failures if any(is_ours(f) for f in frames) else noted).append(block)
for line in lines:
    if re.search(r"(definitely lost: |ERROR SUMMARY: )", line):
        print(line.strip())
for block in noted:
    print("outside our code (not counted):\n  " + "\n  ".join(block[:8]))
for block in failures:
    print("WITH OUR CODE ON THE STACK:\n  " + "\n  ".join(block))
if status != 0:
    print(f"the program ended with status {status} (expected 0)")
sys.exit(1 if failures or status != 0 else 0)
PY
