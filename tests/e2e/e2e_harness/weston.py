"""Weston as a native Wayland desktop for the program: its X11 backend on a private Xvfb
shows the whole session as one X window (X screenshots read its picture, XTEST keys and
clicks on it reach the focused Wayland client), or its headless backend where no picture
is needed. Its debug protocol's scene graph tells where each surface lies."""

import os
import re
import subprocess
import uuid

from .config import TIMEOUT, HarnessError, wait_until
from .processes import _spawn

# No panel over the windows and no animations in the pictures: windows are shown at once.
# No key repeat: a key that opens a menu is held until the menu shows (WaylandFacts).
WESTON_INI = """[core]
idle-time=0
[keyboard]
repeat-rate=0
[shell]
panel-position=none
background-color=0xff404040
animation=none
close-animation=none
startup-animation=none
focus-animation=none
locking=false
"""


def socket_name():
    """A name no other session on the machine uses."""
    return f"vantorel-{os.getpid()}-{uuid.uuid4().hex[:8]}"


def start_weston(session, backend, width, height, scale):
    """Starts Weston for the session (its X server, for the X11 backend, already runs) and
    waits until its shell has made the desktop; returns the process."""
    config = os.path.join(session.dir, "weston.ini")
    with open(config, "w") as f:
        f.write(WESTON_INI)
    args = ["weston", f"--backend={backend}-backend.so", "--use-pixman",
            f"--socket={session.wayland_display}", f"--width={width}", f"--height={height}",
            f"--scale={scale}", "--debug", f"--config={config}",
            f"--log={os.path.join(session.dir, 'weston.log')}"]
    proc = _spawn(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                  stderr=session._log("weston.stderr"), env=session.env(), start_new_session=True)
    wait_until(lambda: proc.poll() is not None or any(v["role"] == "(null)" for v in scene(session)),
               what="Weston's desktop")
    if proc.poll() is not None:
        raise HarnessError(f"Weston ended with {proc.returncode}; see {session.dir}/weston.log")
    if backend == "x11":
        enter_output(session, width * scale, height * scale)
    return proc


def enter_output(session, width, height):
    """Weston's X11 backend follows the X pointer only once it has entered its window,
    and X keys only while the window has the X focus: bring both in, as a user would."""
    env = session.env()
    out = subprocess.run(["xwininfo", "-root", "-children"], env=env, capture_output=True,
                         timeout=TIMEOUT).stdout.decode()
    window = re.search(r"(0x[0-9a-f]+) \"Weston Compositor", out)
    if not window:
        raise HarnessError("Weston's window is not on the X server")
    subprocess.run(["xdotool", "mousemove", str(width + 16), str(height + 16), "sleep", "0.2",
                    "mousemove", str(width // 2), str(height // 2), "windowfocus", "--sync",
                    window.group(1)], env=env, capture_output=True, timeout=TIMEOUT, check=True)


def scene(session):
    """Every view of Weston's scene graph, top first: role, pid, surface id, title (of a
    toplevel) and box (x1, y1, x2, y2) and opaque box, in the output's logical units."""
    env = session.env()
    env["WAYLAND_DISPLAY"] = session.wayland_display
    r = subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True,
                       timeout=TIMEOUT)
    views = []
    for block in re.split(r"\n\tView \d+ ", r.stdout.decode(errors="replace"))[1:]:
        head = re.match(r"\(role ([^,]+), PID (\d+), surface ID (\d+), (.*)\):", block)
        box = re.search(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", block)
        if not head or not box:
            continue
        opaque = re.search(r"\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]", block)
        title = re.match(r"top-level window '(.*)' of ", head.group(4))
        corners = tuple(int(v) for v in box.groups())
        views.append({"role": head.group(1), "pid": int(head.group(2)), "sid": int(head.group(3)),
                      "title": title.group(1) if title else None, "box": corners,
                      "opaque": tuple(int(v) for v in opaque.groups()) if opaque
                      else corners if "[fully opaque]" in block else None,
                      "minimised": "[no outputs]" in block})
    return views
