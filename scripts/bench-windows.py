#!/usr/bin/env python3
"""Start-up and frame rate of the Windows program under Wine, measured from outside.

Runs Vantorel.exe under the build tree's Wine in a session of its own (a private Xvfb
with openbox and a private prefix, scripts/wine-env.sh), with Wine's trace of the WGL
calls on (trace+wgl: a few lines a frame). Each line is stamped when it arrives:
start-up is the time from starting the program to its first SwapBuffers, the frame rate
the number of SwapBuffers in a window of seconds after it. Runs are repeated and the
medians reported. The wineserver is kept alive, as the tests keep it, so a start does
not include starting the server.

Usage: scripts/bench-windows.py <windows-build-dir> [runs] [seconds]
"""

import os
import statistics
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SESSION_MARK = "VANTOREL_BENCH_IN_WINE_SESSION"


def rerun_in_wine_session(build):
    """Runs this script again inside a Wine session of the build tree (wine-env.sh: a
    private Xvfb with openbox and a private prefix, as the tests' programs with windows
    get), which ends with it; returns its exit status."""
    script = ('. "$1/wine-env.sh"; wine_env "$2/wine" >/dev/null; trap wine_env_stop EXIT; '
              'wine_env_session >/dev/null || exit 1; shift 2; '
              f'status=0; {SESSION_MARK}=1 "$@" || status=$?; exit $status')
    return subprocess.call(["bash", "-c", script, "bash", HERE, build, sys.executable, *sys.argv])


def one_run(build, env, seconds):
    swaps = []
    started = time.monotonic()
    program = subprocess.Popen([env["WINELOADER"], "Vantorel.exe"], cwd=os.path.join(build, "bin"),
                               env=dict(env, WINEDEBUG="trace+wgl"), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)

    def read():
        for line in program.stderr:
            if b"wglSwapBuffers" in line:
                swaps.append(time.monotonic())

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    deadline = started + 60
    while not swaps and time.monotonic() < deadline:
        time.sleep(0.01)
    if not swaps:
        program.kill()
        raise SystemExit("no frame within 60 s")
    first = swaps[0]
    time.sleep(2 + seconds)
    program.kill()
    program.wait()
    window = [t for t in swaps if first + 2 <= t < first + 2 + seconds]
    return first - started, len(window) / seconds


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    if not os.environ.get(SESSION_MARK):
        sys.exit(rerun_in_wine_session(build))
    results = [one_run(build, dict(os.environ), seconds) for _ in range(runs)]
    startup = statistics.median(r[0] for r in results)
    fps = statistics.median(r[1] for r in results)
    print(f"Vantorel.exe under Wine, 640x480, {runs} runs:")
    print(f"  start-up to first frame  {startup * 1000:.0f} ms (median; runs: "
          + ", ".join(f"{r[0] * 1000:.0f}" for r in results) + ")")
    print(f"  frames per second        {fps:.1f} (median; runs: "
          + ", ".join(f"{r[1]:.1f}" for r in results) + ")")


if __name__ == "__main__":
    main()
