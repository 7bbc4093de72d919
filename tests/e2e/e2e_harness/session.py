"""A private desktop with its own session and accessibility buses: an X server (Xvfb from
scripts/private-xvfb.sh, bare or with openbox, or Weston's Xwayland), or native Wayland
(Weston, shown on a private Xvfb or headless)."""

import os
import re
import select
import shutil
import subprocess
import tempfile
import time
import unittest

from .config import (CONVERT, HERE, PRIVATE_XVFB, TIMEOUT, XVFB_START_TIMEOUT, HarnessError,
                     wait_until)
from .processes import _kill_group, _spawn
from .weston import socket_name, start_weston


class Session:
    """A private X server with its own session bus and accessibility bus.

    desktop: None (a bare Xvfb: no window manager, no frames), "openbox" (Xvfb with
    openbox, which frames windows and reports _NET_FRAME_EXTENTS), "weston" (Weston's
    headless compositor with Xwayland, whose X window manager reports no extents), or
    native Wayland without any X server for the program: "wayland" (Weston's X11 backend,
    its output of the screen's size in logical units at `scale`, shown as one window on a
    private Xvfb that the harness's tools use) or "wayland-headless" (no picture).
    folder_in: where the session's folder (its logs, runtime folder and sockets) is made,
    by default the temporary folder."""

    DESKTOP_TOOLS = {None: ("Xvfb",), "openbox": ("Xvfb", "openbox"),
                     "weston": ("weston", "Xwayland"), "wayland": ("Xvfb", "weston", "weston-debug"),
                     "wayland-headless": ("Xvfb", "weston", "weston-debug")}

    def __init__(self, screen="1280x1024x24", xvfb_options=(), desktop=None, scale=1,
                 folder_in=None):
        self.screen = screen
        self.xvfb_options = tuple(xvfb_options)
        self.desktop = desktop
        self.scale = scale
        self.wayland = desktop in ("wayland", "wayland-headless")
        self.wayland_display = socket_name() if self.wayland else None
        self.dir = tempfile.mkdtemp(prefix="vantorel-e2e-", dir=folder_in)
        self.procs = []
        self._logs = []
        self.display = None
        self.bus = None

    def start(self):
        for tool in (*self.DESKTOP_TOOLS[self.desktop], "xdotool", "xprop", "xwininfo", "xwd",
                     "dbus-daemon"):
            if not shutil.which(tool):
                raise unittest.SkipTest(f"{tool} is not installed (see scripts/deps.sh)")
        if not os.path.exists(CONVERT):
            raise unittest.SkipTest(f"{CONVERT} is missing (ImageMagick)")
        if self.desktop == "weston":
            self._start_weston()
        elif self.wayland:
            self._start_native_weston()
        else:
            self._start_xvfb()
        if self.desktop == "openbox":
            self.procs.append(_spawn(["openbox"], stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=self._log("openbox.log"),
                                     env=self._base_env(), start_new_session=True))
        if self.desktop in ("openbox", "weston"):
            wait_until(lambda: self._root_prop("_NET_SUPPORTING_WM_CHECK"),
                       what=f"{self.desktop}'s window manager")
        self._start_buses()
        for f in self._logs:
            f.close()
        self._logs = []
        return self

    def _start_xvfb(self, screen=None):
        # The project's one way to start a private server: the script waits until it
        # answers, retries when it does not, prints the display and keeps the server.
        xvfb = _spawn(["bash", PRIVATE_XVFB, screen or self.screen, *self.xvfb_options],
                      stdout=subprocess.PIPE,
                      stderr=self._log("xvfb.log"), start_new_session=True)
        self.procs.append(xvfb)
        self.display = self._read_line(xvfb.stdout, xvfb, "the private X server",
                                       timeout=XVFB_START_TIMEOUT).strip()

    def _start_native_weston(self):
        # The X server only shows Weston's output (one window of the output's size in
        # device pixels); the program gets the Wayland socket alone.
        width, height = (int(v) for v in self.screen.split("x")[:2])
        headless = self.desktop == "wayland-headless"
        self.xvfb_screen = f"{width * self.scale + 64}x{height * self.scale + 64}x24"
        self._start_xvfb(self.xvfb_screen)
        self.procs.append(start_weston(self, "headless" if headless else "x11", width, height,
                                       self.scale))

    def _start_weston(self):
        # A headless output of the screen's size; Weston's X server (Xwayland) starts on
        # the first connection to the display Weston's log names, within
        # VANTOREL_DISPLAY_RANGE when that is set (as private-xvfb.sh keeps Xvfb).
        width, height = self.screen.split("x")[:2]
        log = os.path.join(self.dir, "weston.log")
        env = self.env()
        if env.get("VANTOREL_DISPLAY_RANGE"):
            env["LD_PRELOAD"] = self._display_range_preload()
        self.procs.append(_spawn(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--xwayland",
             f"--socket={socket_name()}", f"--width={width}", f"--height={height}",
             "--idle-time=0", f"--log={log}"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self._log("weston.stderr"), env=env, start_new_session=True))

        def listening():
            try:
                with open(log, errors="replace") as f:
                    text = f.read()
            except FileNotFoundError:
                return None
            m = re.search(r"xserver listening on display (:\d+)", text)
            if m:
                return m.group(1)
            return "none" if "failed to create lock file" in text else None
        self.display = wait_until(listening, timeout=XVFB_START_TIMEOUT, what="Weston's X display")
        if self.display == "none":
            raise HarnessError("Weston found no free X display"
                               f" in VANTOREL_DISPLAY_RANGE={env.get('VANTOREL_DISPLAY_RANGE')}")
        wait_until(lambda: subprocess.run(["xwininfo", "-root"], env=self._base_env(),
                                          capture_output=True, timeout=TIMEOUT).returncode == 0,
                   what="Xwayland to answer")

    def _display_range_preload(self):
        """Builds scripts/weston-display-range.c for this machine into the session's folder,
        once the range is known to be FIRST-LAST."""
        m = re.fullmatch(r"(\d{1,5})-(\d{1,5})", os.environ["VANTOREL_DISPLAY_RANGE"])
        if not m or int(m.group(1)) > int(m.group(2)):
            raise HarnessError(f"VANTOREL_DISPLAY_RANGE is {os.environ['VANTOREL_DISPLAY_RANGE']!r},"
                               " not FIRST-LAST (such as 200-299)")
        source = os.path.join(HERE, "..", "..", "scripts", "weston-display-range.c")
        library = os.path.join(self.dir, "weston-display-range.so")
        r = subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", library, source, "-ldl"],
                           capture_output=True, text=True, timeout=TIMEOUT)
        if r.returncode != 0:
            raise HarnessError(f"building {source} failed: {r.stderr.strip()}")
        return library

    def _start_buses(self):
        bus = _spawn(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE,
            stderr=self._log("dbus.log"), env=self._base_env(), start_new_session=True)
        self.procs.append(bus)
        self.bus = self._read_line(bus.stdout, bus, "the session bus address").strip()
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if os.path.exists(launcher):
            env = self.env()
            self.procs.append(_spawn(
                [launcher, "--launch-immediately", "--a11y=1"],
                stdout=subprocess.DEVNULL,
                stderr=self._log("at-spi.log"), env=env, start_new_session=True))
            # The launcher announces the accessibility bus on the root window.
            wait_until(lambda: "AT_SPI_BUS" in self._root_prop("AT_SPI_BUS"),
                       what="the accessibility bus")
            self.atspi = True
        else:
            self.atspi = False

    def _log(self, name):
        # Popen duplicates the descriptor; ours is closed once the child runs.
        f = open(os.path.join(self.dir, name), "wb")
        self._logs.append(f)
        return f

    def _root_prop(self, name):
        r = subprocess.run(["xprop", "-root", name], env=self._base_env(),
                           capture_output=True, text=True, timeout=TIMEOUT)
        return r.stdout if "no such atom" not in r.stdout and "not found" not in r.stdout else ""

    @staticmethod
    def _read_line(f, proc, what, timeout=TIMEOUT):
        # The child writes one line and keeps running; a dead child ends the read.
        deadline = time.monotonic() + timeout
        buf = b""
        while b"\n" not in buf:
            left = deadline - time.monotonic()
            if left <= 0:
                raise HarnessError(f"timed out waiting for {what}")
            ready, _, _ = select.select([f], [], [], min(left, 0.5))
            if ready:
                chunk = os.read(f.fileno(), 256)
                if not chunk:
                    raise HarnessError(f"no {what}: the process ended with {proc.poll()}")
                buf += chunk
        return buf.decode().split("\n", 1)[0]

    def _base_env(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                            "AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE", "GTK_A11Y", "XAUTHORITY",
                            "SESSION_MANAGER")}
        if self.display:
            env["DISPLAY"] = self.display
        return env

    def env(self):
        """The environment of the harness's tools: the X server, the buses."""
        env = self._base_env()
        runtime = os.path.join(self.dir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env["XDG_RUNTIME_DIR"] = runtime
        if self.bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus
        return env

    def program_env(self):
        """The program's environment: on native Wayland the compositor's socket and no X
        display, so the program cannot fall back to X."""
        env = self.env()
        if self.wayland:
            env.pop("DISPLAY", None)
            env["WAYLAND_DISPLAY"] = self.wayland_display
        return env

    def stop(self):
        for p in reversed(self.procs):
            _kill_group(p)
            for stream in (p.stdout, p.stderr):
                if stream:
                    stream.close()
        self.procs = []
        for f in self._logs:
            f.close()
        self._logs = []
        if not os.environ.get("VANTOREL_E2E_KEEP"):
            shutil.rmtree(self.dir, ignore_errors=True)
