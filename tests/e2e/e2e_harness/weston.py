"""Weston as a native Wayland desktop for the program: its X11 backend on a private Xvfb
shows the whole session as one X window (X screenshots read its picture, XTEST keys and
clicks on it reach the focused Wayland client), or its headless backend where no picture
is needed. Its debug protocol's scene graph tells where each surface lies, and its protocol
dump what it sends each client."""

import os
import re
import subprocess
import uuid

from .config import TIMEOUT, HarnessError, wait_until
from .processes import _kill_group, _spawn

# No panel over the windows and no animations in the pictures: windows are shown at once.
# No key repeat: a key that opens a menu is held until the menu shows (hold_key_until_popup).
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


def debug_env(session):
    """The environment of Weston's debug client (weston-debug)."""
    env = session.env()
    env["WAYLAND_DISPLAY"] = session.wayland_display
    return env


def popups(session, pid):
    """The popups (menus) of the process in Weston's scene."""
    return [v for v in scene(session) if v["role"] == "xdg_popup" and v["pid"] == pid]


def hold_key_until_popup(session, pid, key):
    """Presses a key that opens a menu of the process and holds it until the menu's popup
    is in Weston's scene. Weston grants a popup's grab only for the serial of the last key
    event it sent: once the key's release is sent before the program asks for the grab (a
    busy or emulated program asks late), Weston refuses the popup and GTK closes the menu
    at once. Keys do not repeat in the sessions (WESTON_INI)."""
    wait_until(lambda: not popups(session, pid), what="the program's earlier popup to go")
    env = session.env()
    subprocess.run(["xdotool", "keydown", key], env=env, timeout=TIMEOUT, check=True)
    try:
        wait_until(lambda: popups(session, pid), what=f"the program's popup after {key}")
    finally:
        subprocess.run(["xdotool", "keyup", key], env=env, timeout=TIMEOUT, check=True)


def scene(session):
    """Every view of Weston's scene graph, top first: role, pid, surface id, title (of a
    toplevel), box (x1, y1, x2, y2) and opaque box in the output's logical units, and
    whether it lies on the output (a minimised window does not)."""
    r = subprocess.run(["weston-debug", "scene-graph"], env=debug_env(session), capture_output=True,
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
                      "on_output": "[no outputs]" not in block})
    return views


class ProtocolLog:
    """Weston's dump of the protocol with every client (its debug stream "proto") from
    now until the end of the `with` block. A line names its client by the address of
    Weston's record of it, and objects by the client's ids (a surface's is its id in the
    scene graph)."""

    def __init__(self, session):
        self.path = os.path.join(session.dir, f"proto-{uuid.uuid4().hex[:8]}.log")
        self.proc = _spawn(["weston-debug", "proto", "-o", self.path], env=debug_env(session),
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, start_new_session=True)
        # The dump begins with weston-debug's own requests once its stream is bound.
        wait_until(lambda: self.proc.poll() is not None or self.text(), what="Weston's protocol dump")
        if self.proc.poll() is not None:
            raise HarnessError(f"weston-debug proto ended with {self.proc.returncode}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        _kill_group(self.proc)

    def text(self):
        try:
            with open(self.path, errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def client_of_toplevel(self, title):
        """The client that gave a toplevel that title."""
        m = re.search(r'client (0x[0-9a-f]+) rq xdg_toplevel@\d+\.set_title\("' + re.escape(title) + '"',
                      self.text())
        return m and m.group(1)

    def pointer_focus(self):
        """(client, surface id) of the pointer's last entry; (None, None) before any."""
        entries = re.findall(r"client (0x[0-9a-f]+) ev wl_pointer@\d+\.enter\(\d+, wl_surface@(\d+),",
                             self.text())
        return (entries[-1][0], int(entries[-1][1])) if entries else (None, None)

    def requests(self, client, request, since=0):
        """How often the client made the request (such as "wl_surface@23.commit()") in the
        dump from that length of its text on."""
        return self.text()[since:].count(f"client {client} rq {request}")
