"""A private X server (scripts/private-xvfb.sh) with its own session and accessibility buses."""

import os
import select
import shutil
import subprocess
import tempfile
import time
import unittest

from .config import CONVERT, PRIVATE_XVFB, TIMEOUT, XVFB_START_TIMEOUT, HarnessError, wait_until
from .processes import _kill_group, _spawn


class Session:
    """A private X server with its own session bus and accessibility bus."""

    def __init__(self, screen="1280x1024x24", xvfb_options=()):
        self.screen = screen
        self.xvfb_options = tuple(xvfb_options)
        self.dir = tempfile.mkdtemp(prefix="vantorel-e2e-")
        self.procs = []
        self._logs = []
        self.display = None
        self.bus = None

    def start(self):
        for tool in ("Xvfb", "xdotool", "xprop", "xwininfo", "xwd", "dbus-daemon"):
            if not shutil.which(tool):
                raise unittest.SkipTest(f"{tool} is not installed (see scripts/deps.sh)")
        if not os.path.exists(CONVERT):
            raise unittest.SkipTest(f"{CONVERT} is missing (ImageMagick)")
        self._start_xvfb()
        self._start_buses()
        for f in self._logs:
            f.close()
        self._logs = []
        return self

    def _start_xvfb(self):
        # The project's one way to start a private server: the script waits until it
        # answers, retries when it does not, prints the display and keeps the server.
        xvfb = _spawn(["bash", PRIVATE_XVFB, self.screen, *self.xvfb_options],
                      stdout=subprocess.PIPE,
                      stderr=self._log("xvfb.log"), start_new_session=True)
        self.procs.append(xvfb)
        self.display = self._read_line(xvfb.stdout, xvfb, "the private X server",
                                       timeout=XVFB_START_TIMEOUT).strip()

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
        env = self._base_env()
        runtime = os.path.join(self.dir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env["XDG_RUNTIME_DIR"] = runtime
        if self.bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus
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
