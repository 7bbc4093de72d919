#!/usr/bin/python3
"""Runs the installed program natively on Wayland: Weston's X11 backend on a private Xvfb
(the end-to-end harness's session), the program given the compositor's socket and no X
display. Its window shows a first frame on its view's surface (grey background, blue
sphere on the left), and it ends with status 0 after File > Exit chosen with the
keyboard. With ROOT, the prefix lies inside that system root and the program runs there
(chroot, as nobody), reaching the socket in the root's /tmp.
Usage: run_installed_on_wayland.py <prefix> [ROOT]"""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2e_harness.config import TIMEOUT, HarnessError, wait_until  # noqa: E402
from e2e_harness.processes import _kill_group, _spawn  # noqa: E402
from e2e_harness.session import Session  # noqa: E402
from e2e_harness.wayland_facts import WaylandFacts  # noqa: E402
from e2e_harness.x_facts import XFacts  # noqa: E402

NOBODY = 65534
TITLE = "無題 - Vantorel"


class InstalledProgram(WaylandFacts, XFacts):
    """What the end-to-end tests see of a program on Weston, for one run of it."""

    def __init__(self, session, proc):
        self.session = session
        self.app = proc
        self.programs = [proc]

    def view_picture(self):
        """The view's surface as it shows in Weston's output."""
        x1, y1, x2, y2 = self.view_surface()["box"]
        frame = self.screenshot(self.windows()[0])
        fx, fy = self.geometry(self.windows()[0])[:2]
        return frame.crop(x1 - fx, y1 - fy, x2 - x1, y2 - y1)


def drawn(picture):
    """The view's clear grey in its corner, and left of its centre the large blue sphere
    (even its unlit side is clearly blue)."""
    r, g, b = picture.pixel(picture.width * 3 // 10, picture.height // 2)
    return picture.pixel(3, 3) == (173, 173, 173) and b >= r + 20 and b >= g + 20


def program_env(session, work, root):
    """The caller's environment without any display but the compositor's socket and
    without an accessibility bus (the session's is not reachable from a root), and the
    run's own home and settings, as paths seen from the program's root."""
    def inside(path):
        return path[len(root):]
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "GDK_BACKEND", "LD_LIBRARY_PATH")}
    env.update({"WAYLAND_DISPLAY": session.wayland_display,
                "XDG_RUNTIME_DIR": inside(session.env()["XDG_RUNTIME_DIR"]),
                "HOME": inside(work), "XDG_CONFIG_HOME": inside(os.path.join(work, "config")),
                "NO_AT_BRIDGE": "1"})
    return env


def open_to_nobody(session, work):
    """Lets nobody reach the run's folder and the compositor's socket."""
    runtime = session.env()["XDG_RUNTIME_DIR"]
    for folder in (session.dir, runtime):
        os.chmod(folder, 0o711)
    os.chmod(os.path.join(runtime, session.wayland_display), 0o777)
    os.chown(work, NOBODY, NOBODY)


def run(prefix, root):
    session = Session(screen="1024x768x24", desktop="wayland",
                      folder_in=os.path.join(root, "tmp") if root else None).start()
    proc = None
    try:
        work = os.path.join(session.dir, "run")
        os.makedirs(work)
        program = os.path.join(prefix, "bin", "Vantorel")
        command = [program]
        if root:
            open_to_nobody(session, work)
            command = ["chroot", f"--userspec={NOBODY}:{NOBODY}", root, program]
        with open(os.path.join(work, "stderr.log"), "wb") as err:
            proc = _spawn(command, env=program_env(session, work, root), stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=err, start_new_session=True)
        seen = InstalledProgram(session, proc)
        wait_until(lambda: proc.poll() is not None or any(seen.title(w) == TITLE for w in seen.windows()),
                   what=f"a window titled {TITLE}")
        if proc.poll() is not None:
            raise HarnessError(f"Vantorel ended with {proc.returncode} before showing its window")
        wait_until(lambda: drawn(seen.view_picture()), interval=0.2, what="a drawn frame in the view")
        seen.key_opening_menu("alt+f")
        seen.key("x")
        try:
            status = proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise HarnessError("Vantorel did not end after File > Exit") from None
        if status != 0:
            raise HarnessError(f"Vantorel ended with status {status}")
    finally:
        _kill_group(proc)
        session.stop()


def main():
    prefix = sys.argv[1]
    root = os.path.realpath(sys.argv[2]) if len(sys.argv) > 2 else ""
    try:
        run(prefix, root)
    except (HarnessError, unittest.SkipTest) as e:
        print(f"FAIL: {e}", file=sys.stderr)
        sys.exit(1)
    print("installed Vantorel drew its first frame on Wayland and ended with status 0")


if __name__ == "__main__":
    main()
