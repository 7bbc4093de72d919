#!/usr/bin/python3
"""Vantorel natively on Wayland against Vantorel on X11, runs alternating in one sitting.

X11: a private Xvfb of 1920x1080 (no window manager), the program with GDK_BACKEND=x11.
Wayland: Weston's X11 backend with a 1920x1080 output, shown on a private Xvfb, the program
given only the compositor's socket. Both through the end-to-end harness's sessions, with
LP_NUM_THREADS=0 (the drawing thread rasterizes) and no accessibility bus. The mode is
chosen through the View menu by keyboard; the 1920x1080 runs resize the window to fill
the screen (X11: xdotool; Wayland: Weston's maximise, Super+Shift+M).

Frames are the program's buffer swaps, counted by a preloaded counter (the same for GLX
and EGL). CPU is user + system time from /proc over the same seconds: the program's
(all its threads), and the display server's that presents its frames: on X11 Xvfb's, on
Wayland Weston's (with its shell's processes). The Xvfb under Weston, which only shows
Weston's output in a window and has no counterpart on a real Wayland desktop, is printed
apart. Environment: WB_RUNS (runs per mode and size, default 3), WB_MS (sampled window,
default 5000)."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from e2e_harness.config import wait_until  # noqa: E402
from e2e_harness.processes import _kill_group  # noqa: E402
from e2e_harness.session import Session  # noqa: E402
from e2e_harness.weston import hold_key_until_popup  # noqa: E402

build = os.path.abspath(sys.argv[1])
program = os.path.join(build, "app", "Vantorel")
counter_lib = os.path.join(build, "bench", "wayland", "vantorel_swap_counter.so")
runs = int(os.environ.get("WB_RUNS", "3"))
window_ms = int(os.environ.get("WB_MS", "5000"))
MODES = {"flat": 0, "gouraud": 1, "phong": 2}  # places in the View menu
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(c) for c in f.read().split()]
    except OSError:
        return []


def tool(session, *cmd):
    subprocess.run(list(cmd), env=session.env(), check=True, capture_output=True, timeout=30)


class Kind:
    def __init__(self, name):
        self.name = name
        wayland = name == "wayland"
        self.session = Session(screen="1920x1080x24", desktop="wayland" if wayland else None).start()
        xvfb_script = self.session.procs[0].pid
        self.xvfb = children(xvfb_script)[0]
        self.server = [self.session.procs[1].pid] if wayland else [self.xvfb]
        self.wayland = wayland

    def servers(self):
        pids = list(self.server)
        if self.wayland:
            pids += children(self.server[0])
        return pids

    def key(self, *keys):
        for key in keys:
            tool(self.session, "xdotool", "keydown", key, "sleep", "0.1", "keyup", key)

    def run(self, mode, size):
        """CPU ms per frame of the program and of the display server, and frames/s."""
        count = tempfile.NamedTemporaryFile(prefix="vantorel-swaps-")
        count.write(b"\0" * 8)
        count.flush()
        env = self.session.program_env()
        env.update({"LD_PRELOAD": counter_lib, "VANTOREL_SWAP_COUNT": count.name,
                    "LP_NUM_THREADS": "0", "NO_AT_BRIDGE": "1", "GSETTINGS_BACKEND": "memory",
                    "GTK_THEME": "Adwaita", "XDG_CONFIG_HOME": tempfile.mkdtemp(dir=self.session.dir)})
        if self.wayland:
            env.pop("GDK_BACKEND", None)
        else:
            env["GDK_BACKEND"] = "x11"
        proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)

        def swaps():
            count.seek(0)
            return int.from_bytes(count.read(8), "little")
        try:
            wait_until(lambda: swaps() > 10, what="the first frames")
            if not self.wayland:
                window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                                        env=self.session.env(), capture_output=True).stdout.split()[0]
                tool(self.session, "xdotool", "windowfocus", "--sync", window)
            if self.wayland:
                hold_key_until_popup(self.session, proc.pid, "alt+v")
            else:
                self.key("alt+v")
                time.sleep(0.3)
            self.key("Home", *(["Down"] * MODES[mode]), "Return")
            if size != "640x480":
                if self.wayland:
                    self.key("super+shift+m")
                else:
                    tool(self.session, "xdotool", "windowsize", "--sync", window, "1920", "1080")
            time.sleep(1.0)
            pids = [proc.pid] + self.servers()
            before = [cpu_seconds(p) for p in pids] + [cpu_seconds(self.xvfb)]
            frames0, t0 = swaps(), time.monotonic()
            time.sleep(window_ms / 1000)
            frames, wall = swaps() - frames0, time.monotonic() - t0
            after = [cpu_seconds(p) for p in pids] + [cpu_seconds(self.xvfb)]
        finally:
            _kill_group(proc)
            count.close()
        used = [a - b for a, b in zip(after, before)]
        per_frame = 1000 / max(frames, 1)
        return {"program": used[0] * per_frame, "server": sum(used[1:-1]) * per_frame,
                "xvfb": used[-1] * per_frame, "fps": frames / wall}


kinds = [Kind("x11"), Kind("wayland")]
results = {}
try:
    for size in ("640x480", "1920x1080"):
        for mode in MODES:
            for _ in range(runs):
                for kind in kinds:
                    results.setdefault((size, mode, kind.name), []).append(kind.run(mode, size))
finally:
    for kind in kinds:
        kind.session.stop()

print(f"native Wayland (Weston 10, pixman) against X11 (Xvfb), {runs} alternating runs of "
      f"{window_ms / 1000:.0f} s each, medians; CPU ms per frame: the program (all threads), "
      "and the program with the display server that presents its frames (X11: Xvfb; "
      "Wayland: Weston); frames/s counted as the program's buffer swaps")
print(f"{'window':10}{'mode':9}{'X11 prog':>10}{'+server':>9}{'fps':>7}"
      f"{'Wl prog':>10}{'+server':>9}{'fps':>7}{'prog ratio':>12}{'+server ratio':>15}{'Weston Xvfb':>13}")
for size in ("640x480", "1920x1080"):
    for mode in MODES:
        def med(kind, key):
            return statistics.median(r[key] for r in results[(size, mode, kind)])
        x_p, x_s = med("x11", "program"), med("x11", "program") + med("x11", "server")
        w_p, w_s = med("wayland", "program"), med("wayland", "program") + med("wayland", "server")
        print(f"{size:10}{mode:9}{x_p:10.2f}{x_s:9.2f}{med('x11', 'fps'):7.1f}"
              f"{w_p:10.2f}{w_s:9.2f}{med('wayland', 'fps'):7.1f}{w_p / x_p:12.2f}{w_s / x_s:15.2f}"
              f"{med('wayland', 'xvfb'):13.2f}")
