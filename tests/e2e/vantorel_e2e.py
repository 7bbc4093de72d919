"""End-to-end harness: runs the real Vantorel on a private X server and looks
at it from outside, the way a user would.

Every test class gets its own Xvfb, its own D-Bus session bus and its own
accessibility bus, so test modules run in parallel. Every program run gets its
own HOME and XDG_CONFIG_HOME.

What the tests can see:
  * X facts: window titles, geometry, screenshots and pixels (xprop, xwininfo,
    xwd and ImageMagick's convert), keys and clicks through XTEST (xdotool), the close
    box (tests/tools/xsend-close sends WM_DELETE_WINDOW), the exit status and
    the files the program writes.
  * Widget texts and states through AT-SPI: GTK 3 exposes its widgets on the
    accessibility bus; atspi_tree.py dumps the program's accessible tree as
    JSON in a fresh process for every look.

Environment:
  VANTOREL_PROGRAM       path of the program (tests skip when it is missing)
  VANTOREL_XSEND_CLOSE   path of the xsend-close helper
  VANTOREL_E2E_KEEP      when set, screenshots taken by failing checks stay in
                         the temporary directory named in the failure message

Every wait has a timeout; nothing here asserts on how long something took.
"""

import atexit
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ATSPI_TREE = os.path.join(HERE, "atspi_tree.py")
PRIVATE_XVFB = os.path.join(HERE, "..", "..", "scripts", "private-xvfb.sh")
PYTHON = "/usr/bin/python3"          # Debian's, which has python3-gi
CONVERT = "/usr/bin/convert"         # ImageMagick (not the stand-in on PATH)

PROGRAM = os.environ.get("VANTOREL_PROGRAM", "")
XSEND_CLOSE = os.environ.get("VANTOREL_XSEND_CLOSE", "")

# Generous: llvmpipe on a loaded CI machine is slow to show the first frame.
TIMEOUT = float(os.environ.get("VANTOREL_E2E_TIMEOUT", "30"))
# private-xvfb.sh makes three tries of up to 30 s each.
XVFB_START_TIMEOUT = 100

TITLE_SUFFIX = " - Vantorel"
UNTITLED_TITLE = "無題 - Vantorel"


class HarnessError(AssertionError):
    """A wait ran out or the harness could not do what a test asked."""


def wait_until(predicate, timeout=TIMEOUT, interval=0.1, what="condition"):
    """Polls predicate until it returns something truthy; returns that value."""
    deadline = time.monotonic() + timeout
    last_exc = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except HarnessError as exc:
            last_exc = exc
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_exc})" if last_exc else ""
            raise HarnessError(f"timed out after {timeout:.0f}s waiting for {what}{detail}")
        time.sleep(interval)


_LIVE = []  # every process the harness started and has not ended yet


def _end_all():
    signal.signal(signal.SIGTERM, signal.SIG_IGN)  # finish cleaning up first
    for p in reversed(_LIVE[:]):
        _kill_group(p, grace=1.0)


def _on_sigterm(signum, frame):
    # CTest's timeout ends us with SIGTERM: unwind like Ctrl+C so that the
    # tear-downs and the exit handler end Xvfb, the buses and the program.
    raise KeyboardInterrupt(f"signal {signum}")


atexit.register(_end_all)
signal.signal(signal.SIGTERM, _on_sigterm)


def _spawn(*args, **kwargs):
    proc = subprocess.Popen(*args, **kwargs)
    _LIVE.append(proc)
    return proc


def _kill_group(proc, grace=3.0):
    """Ends a process started in its own session and everything it spawned."""
    if proc is None:
        return
    try:
        pgid = os.getpgid(proc.pid)
    except ProcessLookupError:
        pgid = None
    if pgid is not None and pgid == proc.pid:
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(pgid, sig)
            except ProcessLookupError:
                break
            try:
                proc.wait(timeout=grace)
                break
            except subprocess.TimeoutExpired:
                continue
    if proc.poll() is None:
        proc.kill()
    try:
        proc.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        pass
    # The leader may be gone while children of the group live on.
    if pgid is not None and pgid == proc.pid:
        try:
            os.killpg(pgid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if proc in _LIVE:
        _LIVE.remove(proc)


# ---------------------------------------------------------------- images


class Image:
    """An RGB picture read from a PPM (P6, maxval 255)."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data  # bytes, 3 per pixel, row-major

    @classmethod
    def from_ppm(cls, blob):
        pos = 0
        fields = []
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                while blob[pos:pos + 1] not in (b"\n", b""):
                    pos += 1
                continue
            start = pos
            while not blob[pos:pos + 1].isspace():
                pos += 1
            fields.append(blob[start:pos])
        pos += 1  # the single whitespace byte before the raster
        magic, w, h, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maxval != 255:
            raise HarnessError(f"unexpected picture format {magic!r}/{maxval}")
        data = blob[pos:pos + w * h * 3]
        if len(data) != w * h * 3:
            raise HarnessError("truncated picture")
        return cls(w, h, data)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def crop(self, x, y, w, h):
        rows = []
        for yy in range(y, y + h):
            i = (yy * self.width + x) * 3
            rows.append(self.data[i:i + w * 3])
        return Image(w, h, b"".join(rows))

    def row(self, y):
        i = y * self.width * 3
        return self.data[i:i + self.width * 3]

    def pixels(self):
        d = self.data
        for i in range(0, len(d), 3):
            yield (d[i], d[i + 1], d[i + 2])

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            f.write(self.data)

    def bbox(self, predicate):
        """Bounding box (x, y, w, h) of the pixels for which predicate holds."""
        x0 = y0 = None
        x1 = y1 = -1
        for y in range(self.height):
            row = self.row(y)
            for x in range(self.width):
                if predicate(row[3 * x], row[3 * x + 1], row[3 * x + 2]):
                    if x0 is None or x < x0:
                        x0 = x
                    if y0 is None:
                        y0 = y
                    if x > x1:
                        x1 = x
                    y1 = y
        if x0 is None:
            return None
        return (x0, y0, x1 - x0 + 1, y1 - y0 + 1)


def differing_pixels(a, b, mask=None, tolerance=0):
    """Number of pixels whose channels differ by more than tolerance.

    mask, if given, is a predicate (r, g, b) applied to both pictures' pixels:
    only pixels where it holds in either picture are compared."""
    if (a.width, a.height) != (b.width, b.height):
        raise HarnessError(f"pictures differ in size: {a.width}x{a.height} vs {b.width}x{b.height}")
    da, db = a.data, b.data
    count = 0
    for i in range(0, len(da), 3):
        pa = (da[i], da[i + 1], da[i + 2])
        pb = (db[i], db[i + 1], db[i + 2])
        if mask is not None and not (mask(*pa) or mask(*pb)):
            continue
        if max(abs(pa[0] - pb[0]), abs(pa[1] - pb[1]), abs(pa[2] - pb[2])) > tolerance:
            count += 1
    return count


def distinct_colours(img, mask=None):
    seen = set()
    for p in img.pixels():
        if mask is None or mask(*p):
            seen.add(p)
    return len(seen)


# ------------------------------------------------------ accessible tree


class Node:
    """One accessible object from a dump of the program's tree."""

    def __init__(self, raw, parent=None):
        self.role = raw["role"]
        self.name = raw["name"]
        self.states = frozenset(raw["states"])
        self.extents = raw["extents"]
        self.text = raw.get("text")
        self.parent = parent
        self.children = [Node(c, self) for c in raw["children"]]

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def find_all(self, role=None, name=None, pred=None):
        out = []
        for n in self.walk():
            if role is not None and n.role not in ((role,) if isinstance(role, str) else role):
                continue
            if name is not None:
                if isinstance(name, re.Pattern):
                    if not name.search(n.name):
                        continue
                elif label_text(n.name) != label_text(name):
                    continue
            if pred is not None and not pred(n):
                continue
            out.append(n)
        return out

    def find(self, role=None, name=None, pred=None):
        found = self.find_all(role, name, pred)
        return found[0] if found else None

    @property
    def showing(self):
        return "showing" in self.states

    @property
    def checked(self):
        return "checked" in self.states

    @property
    def sensitive(self):
        return "sensitive" in self.states and "enabled" in self.states

    def centre(self):
        if not self.extents:
            raise HarnessError(f"{self.role} {self.name!r} has no position on the screen")
        x, y, w, h = self.extents
        if w <= 0 or h <= 0:
            raise HarnessError(f"{self.role} {self.name!r} has no area on the screen")
        return x + w // 2, y + h // 2

    def texts(self):
        """Every text shown under this node: names of labels and text contents."""
        out = []
        for n in self.walk():
            if n.role in ("label", "text", "static", "paragraph") or n is self:
                for t in (n.name, n.text):
                    if t and t not in out:
                        out.append(t)
        return out

    def __repr__(self):
        return f"<{self.role} {self.name!r} {sorted(self.states)}>"


def label_text(s):
    """A label as the user reads it: GTK mnemonic underscores and the
    accelerator column dropped ("新規作成(_N)\tCtrl+N" -> "新規作成(N)")."""
    s = s.split("\t", 1)[0]
    s = re.sub(r"_(.)", r"\1", s)
    return s.strip()


DIALOG_ROLES = ("dialog", "alert", "file chooser")
MENU_ITEM_ROLES = ("menu item", "check menu item", "radio menu item", "menu", "tearoff menu item")


# ------------------------------------------------------------- session


class Session:
    """A private X server with its own session bus and accessibility bus."""

    def __init__(self, screen="1280x1024x24"):
        self.screen = screen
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
        xvfb = _spawn(["bash", PRIVATE_XVFB, self.screen], stdout=subprocess.PIPE,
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
        import select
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


# ------------------------------------------------------------- program


class Program:
    """One run of the program under test, with its own HOME and config."""

    def __init__(self, session, path, args=(), env=None, name="run"):
        self.session = session
        self.dir = tempfile.mkdtemp(prefix=name + "-", dir=session.dir)
        self.home = os.path.join(self.dir, "home")
        self.config_home = os.path.join(self.dir, "config")
        os.makedirs(self.home)
        os.makedirs(self.config_home)
        full_env = session.env()
        full_env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "GDK_BACKEND": "x11",
            "LANG": os.environ.get("VANTOREL_E2E_LANG", "C.UTF-8"),
            "GTK_THEME": "Adwaita",
            "GSETTINGS_BACKEND": "memory",
            "GIO_USE_VFS": "local",
        })
        full_env.pop("LC_ALL", None)
        if env:
            for k, v in env.items():
                if v is None:
                    full_env.pop(k, None)
                else:
                    full_env[k] = v
        self.env = full_env
        self.stdout_path = os.path.join(self.dir, "stdout.log")
        self.stderr_path = os.path.join(self.dir, "stderr.log")
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.proc = _spawn(
                [path, *args], env=full_env, cwd=self.dir, stdin=subprocess.DEVNULL,
                stdout=out, stderr=err, start_new_session=True)
        self.pid = self.proc.pid

    @property
    def settings_path(self):
        return os.path.join(self.config_home, "quenlith", "Vantorel.conf")

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"the program did not end within {timeout:.0f}s") from None

    def stderr(self):
        try:
            with open(self.stderr_path, "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def kill(self):
        _kill_group(self.proc)


# ------------------------------------------------------------ test case


class VantorelTestCase(unittest.TestCase):
    """Base class: one private session per class, one program per test."""

    program_path = PROGRAM
    needs_program = True
    needs_atspi = False
    session = None

    @classmethod
    def setUpClass(cls):
        if cls.needs_program and not (cls.program_path and os.access(cls.program_path, os.X_OK)):
            raise unittest.SkipTest(
                f"the program is not built (VANTOREL_PROGRAM={cls.program_path!r})")
        cls.session = Session().start()
        if cls.needs_atspi and not cls.session.atspi:
            cls.session.stop()
            raise unittest.SkipTest("at-spi-bus-launcher is missing (package at-spi2-core)")

    @classmethod
    def tearDownClass(cls):
        if cls.session:
            cls.session.stop()
            cls.session = None

    def setUp(self):
        self.programs = []
        self.app = None

    def tearDown(self):
        for p in self.programs:
            if p.running():
                p.kill()
        # Leave the pointer and the keyboard as a fresh session has them.
        subprocess.run(["xdotool", "mousemove", "1270", "1010"], env=self.session.env(),
                       capture_output=True, timeout=TIMEOUT)

    def _failure_context(self):
        if self.app is None:
            return ""
        err = self.app.stderr().strip()
        return f"\nprogram stderr:\n{err[-3000:]}" if err else ""

    # ---- processes

    def start_program(self, args=(), env=None, program=None):
        p = Program(self.session, program or self.program_path, args, env,
                    name=self._testMethodName)
        self.programs.append(p)
        self.app = p
        return p

    def wait_exit(self, program=None, timeout=TIMEOUT):
        return (program or self.app).wait_exit(timeout)

    # ---- X facts

    def x(self, *cmd, check=True, timeout=TIMEOUT):
        r = subprocess.run(list(cmd), env=self.session.env(), capture_output=True,
                           timeout=timeout)
        if check and r.returncode != 0:
            raise HarnessError(f"{' '.join(cmd)} failed ({r.returncode}): "
                               f"{r.stderr.decode(errors='replace').strip()}")
        return r.stdout

    def windows(self, program=None, visible_only=True):
        """Top-level X windows of the program that are mapped, in stacking order."""
        p = program or self.app
        args = ["xdotool", "search"]
        if visible_only:
            args.append("--onlyvisible")
        args += ["--pid", str(p.pid)]
        out = self.x(*args, check=False).decode().split()
        return [int(w) for w in out if w.isdigit() and self._is_toplevel(int(w))]

    def _is_toplevel(self, wid):
        out = self.x("xwininfo", "-id", str(wid), "-tree", check=False).decode()
        m = re.search(r"Parent window id: (0x[0-9a-f]+)", out)
        root = re.search(r"Root window id: (0x[0-9a-f]+)", out)
        return bool(m and root and m.group(1) == root.group(1))

    def title(self, wid):
        out = self.x("xprop", "-id", str(wid), "_NET_WM_NAME", "WM_NAME", check=False).decode()
        for line in out.splitlines():
            m = re.match(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"$', line)
            if m:
                return _unescape(m.group(1))
        for line in out.splitlines():
            m = re.match(r'WM_NAME\([A-Z_]+\) = "(.*)"$', line)
            if m:
                return _unescape(m.group(1))
        return None

    def titles(self, program=None):
        return [self.title(w) for w in self.windows(program)]

    def wait_for_window(self, title_regex, program=None, timeout=TIMEOUT):
        """Waits for a mapped top-level window whose title matches; returns its id."""
        rx = re.compile(title_regex)

        def look():
            p = program or self.app
            if not p.running():
                raise HarnessError(f"the program ended with status {p.proc.returncode}"
                                   f" before a window {title_regex!r} appeared"
                                   f"{self._failure_context()}")
            for w in self.windows(program):
                t = self.title(w)
                if t is not None and rx.fullmatch(t):
                    return w
            return None
        try:
            return wait_until(look, timeout, what=f"a window titled {title_regex!r}")
        except HarnessError as exc:
            raise HarnessError(f"{exc}; windows now: {self.titles(program)!r}") from None

    def wait_for_title(self, wid, expected, timeout=TIMEOUT):
        try:
            return wait_until(lambda: self.title(wid) == expected, timeout,
                              what=f"the title {expected!r}")
        except HarnessError as exc:
            raise HarnessError(f"{exc}; title is {self.title(wid)!r}") from None

    def wait_window_gone(self, wid, timeout=TIMEOUT):
        wait_until(lambda: wid not in self.windows(visible_only=True) or not self.app.running(),
                   timeout, what=f"window {wid:#x} to disappear")

    def geometry(self, wid):
        """(x, y, width, height) of a window on the screen."""
        out = self.x("xwininfo", "-id", str(wid)).decode()

        def field(name):
            return int(re.search(name + r":\s+(-?\d+)", out).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def screenshot(self, wid):
        # xwd reads the window's pixels without grabbing anything, so it also
        # works while a popup holds the pointer (import waits for the grab).
        xwd = self.x("xwd", "-silent", "-id", str(wid))
        r = subprocess.run([CONVERT, "xwd:-", "-depth", "8", "ppm:-"], input=xwd,
                           capture_output=True, timeout=TIMEOUT)
        if r.returncode != 0:
            raise HarnessError("converting the screenshot failed: "
                               + r.stderr.decode(errors="replace"))
        return Image.from_ppm(r.stdout)

    def keep(self, img, name):
        """Saves a picture beside the run's logs (for failure messages)."""
        path = os.path.join(self.session.dir, f"{self._testMethodName}-{name}.ppm")
        img.save_ppm(path)
        return path

    # ---- input

    def focus(self, wid):
        # No window manager: give the window the X input focus ourselves.
        self.x("xdotool", "windowfocus", "--sync", str(wid))

    def key(self, *keys, wid=None):
        """Presses keys (xdotool names, e.g. "ctrl+z") through XTEST."""
        if wid is not None:
            self.focus(wid)
        self.x("xdotool", "key", "--clearmodifiers", *keys)

    def type_text(self, text, wid=None):
        if wid is not None:
            self.focus(wid)
        self.x("xdotool", "type", "--delay", "20", text)

    def click_at(self, x, y, button=1):
        self.x("xdotool", "mousemove", str(x), str(y))
        self.x("xdotool", "click", str(button))

    def hover(self, x, y):
        # Two moves so that the widget sees motion inside it, not just entry.
        self.x("xdotool", "mousemove", str(x), str(y - 1))
        self.x("xdotool", "mousemove", str(x), str(y))

    def close_window(self, wid):
        """What the close box does: WM_DELETE_WINDOW, not a destroy."""
        if not (XSEND_CLOSE and os.access(XSEND_CLOSE, os.X_OK)):
            self.skipTest(f"xsend-close is not built (VANTOREL_XSEND_CLOSE={XSEND_CLOSE!r})")
        self.x(XSEND_CLOSE, str(wid))

    # ---- accessible tree

    def tree(self, program=None):
        """The program's accessible tree as it is now, or None if not registered."""
        p = program or self.app
        r = subprocess.run([PYTHON, ATSPI_TREE, str(p.pid)], env=self.session.env(),
                           capture_output=True, timeout=TIMEOUT)
        if r.returncode != 0:
            raise HarnessError("reading the accessible tree failed: "
                               + r.stderr.decode(errors="replace")[-2000:])
        raw = json.loads(r.stdout.decode() or "null")
        return Node(raw) if raw else None

    def wait_tree(self, predicate, what, timeout=TIMEOUT, program=None):
        """Waits until predicate(tree) returns something truthy; returns it."""
        def look():
            t = self.tree(program)
            return predicate(t) if t is not None else None
        return wait_until(look, timeout, interval=0.2, what=what)

    def frame(self, tree=None):
        """The main frame: the top-level frame whose name ends in " - Vantorel"."""
        t = tree or self.tree()
        if t is None:
            return None
        return t.find(role="frame", pred=lambda n: n.name.endswith(TITLE_SUFFIX))

    def menu_bar(self, tree=None):
        f = self.frame(tree)
        return f.find(role="menu bar") if f else None

    def top_menus(self, tree=None):
        """Names of the menu bar's menus, as the user reads them."""
        bar = self.menu_bar(tree)
        if bar is None:
            raise HarnessError("the main frame has no menu bar in the accessible tree")
        return [label_text(c.name) for c in bar.children if c.role in MENU_ITEM_ROLES]

    def _top_menu(self, tree, menu_label):
        bar = self.menu_bar(tree)
        if bar is None:
            return None
        for c in bar.children:
            if c.role in MENU_ITEM_ROLES and label_text(c.name) == label_text(menu_label):
                return c
        return None

    @staticmethod
    def _items(menu_node):
        # GTK puts the popup's items under the menu bar item (role "menu").
        items = []
        for c in menu_node.children:
            if c.role in MENU_ITEM_ROLES or c.role == "separator":
                items.append(c)
        return items

    def open_menu(self, menu_label):
        """Clicks a menu bar entry and waits for its items to show; returns them."""
        top = self.wait_tree(lambda t: self._top_menu(t, menu_label),
                             what=f"the menu {menu_label!r} in the menu bar")
        self.click_at(*top.centre())

        def shown(t):
            m = self._top_menu(t, menu_label)
            items = self._items(m) if m else []
            real = [i for i in items if i.role != "separator"]
            return items if real and all(i.showing for i in real) else None
        return self.wait_tree(shown, what=f"the items of menu {menu_label!r} to show")

    def close_menu(self, menu_label):
        self.key("Escape")

        def closed(t):
            m = self._top_menu(t, menu_label)
            return m is not None and not any(i.showing for i in self._items(m)
                                             if i.role != "separator")
        self.wait_tree(closed, what=f"the menu {menu_label!r} to close")

    def menu_items(self, menu_label):
        """Opens a menu, reads its items and closes it again.

        Returns a list of dicts: label, checked, sensitive (separators skipped)."""
        items = self.open_menu(menu_label)
        out = [{"label": label_text(i.name), "checked": i.checked, "sensitive": i.sensitive}
               for i in items if i.role != "separator"]
        self.close_menu(menu_label)
        return out

    def find_item(self, items, label):
        for i in items:
            if i.role != "separator" and label_text(i.name) == label_text(label):
                return i
        raise HarnessError(f"no item {label!r}; items: {[label_text(i.name) for i in items]}")

    def choose(self, menu_label, item_label):
        """Picks a menu item with the mouse, as a user does."""
        items = self.open_menu(menu_label)
        item = self.find_item(items, item_label)
        if not item.sensitive:
            raise HarnessError(f"{item_label!r} is not sensitive")
        self.hover(*item.centre())
        self.click_at(*item.centre())

    def checked(self, menu_label, item_label):
        return next(i["checked"] for i in self.menu_items(menu_label)
                    if i["label"] == label_text(item_label))

    def sensitive(self, menu_label, item_label):
        return next(i["sensitive"] for i in self.menu_items(menu_label)
                    if i["label"] == label_text(item_label))

    def status_bar(self, tree=None):
        f = self.frame(tree)
        return f.find(role="status bar") if f else None

    def status_texts(self, tree=None):
        """Texts of the status bar's panes, left to right; None if no bar shows."""
        bar = self.status_bar(tree)
        if bar is None or not bar.showing:
            return None
        panes = [n.name or n.text or "" for n in bar.walk() if n.role == "label"]
        # A GtkStatusbar shows its message as the bar's own name.
        return panes or [bar.name]

    def status_text(self, tree=None):
        """The message pane (the first pane) of the status bar."""
        texts = self.status_texts(tree)
        return texts[0] if texts else None

    def wait_status_text(self, expected, timeout=TIMEOUT):
        try:
            return self.wait_tree(lambda t: self.status_text(t) == expected,
                                  what=f"status text {expected!r}", timeout=timeout)
        except HarnessError as exc:
            raise HarnessError(f"{exc}; status bar shows {self.status_texts()!r}") from None

    def dialogs(self, tree=None):
        """Dialogs and alerts of the program that are showing."""
        t = tree or self.tree()
        if t is None:
            return []
        return [n for n in t.children
                if (n.role in DIALOG_ROLES or (n.role in ("window", "frame")
                                              and not n.name.endswith(TITLE_SUFFIX)))
                and n.showing]

    def dialog_texts(self, tree=None):
        """[(title, [texts shown in it])] for every showing dialog."""
        return [(d.name, [t for t in d.texts() if t != d.name]) for d in self.dialogs(tree)]

    def wait_dialog(self, pred=None, what="a dialog", timeout=TIMEOUT):
        def look(t):
            for d in self.dialogs(t):
                if pred is None or pred(d):
                    return d
            return None
        try:
            return self.wait_tree(look, what=what, timeout=timeout)
        except HarnessError as exc:
            raise HarnessError(f"{exc}; dialogs now: {self.dialog_texts()!r}"
                               f"{self._failure_context()}") from None

    def press_button(self, dialog, label="OK"):
        """Clicks a dialog's button with the mouse."""
        btn = dialog.find(role="push button", name=label)
        if btn is None:
            raise HarnessError(f"dialog {dialog.name!r} has no button {label!r}: "
                               f"{[b.name for b in dialog.find_all(role='push button')]}")
        self.click_at(*btn.centre())


def _unescape(s):
    return s.replace('\\"', '"').replace("\\\\", "\\")


def main():
    """Entry point of every test module: verbose unittest; exit 1 on failure,
    77 (CTest's skip code) when every test was skipped, else 0."""
    prog = unittest.main(module="__main__", verbosity=2, buffer=False, exit=False)
    result = prog.result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.testsRun == len(result.skipped) or (result.testsRun == 0 and result.skipped):
        sys.exit(77)
    sys.exit(0)


# ------------------------------------------------- Vantorel specifics


def is_clear_grey(r, g, b):
    """The view's clear colour, grey 0.68 (173 of 255)."""
    return 171 <= r <= 175 and r == g == b


def is_scene(r, g, b):
    """A pixel of the spheres rather than of the cleared background."""
    return not is_clear_grey(r, g, b)


class VantorelCase(VantorelTestCase):
    """Tests of the program: its window, menus, dialogs and drawing."""

    needs_atspi = True

    def start_main(self, args=(), env=None):
        """Starts the program and waits until its main window and widgets show."""
        self.start_program(args, env)
        wid = self.wait_for_window(re.escape(UNTITLED_TITLE))
        self.wait_tree(lambda t: self.menu_bar(t) is not None and self.menu_bar(t).showing,
                       what="the main frame's menu bar in the accessible tree")
        self.main = wid
        return wid

    def view_box(self, img):
        """(x, y, w, h) of the OpenGL view inside a main-window picture.

        The view is the region cleared to grey 0.68 between menu bar and status bar."""
        box = img.bbox(is_clear_grey)
        if box is None:
            raise HarnessError("no pixel of the view's clear colour in the window "
                               f"(saved as {self.keep(img, 'no-view')})")
        return box

    def view_shot(self, box=None):
        img = self.screenshot(self.main)
        box = box or self.view_box(img)
        return img.crop(*box)

    def wait_first_frame(self):
        """Waits until the view shows a drawn frame (background and spheres)."""
        def drawn():
            img = self.screenshot(self.main)
            box = img.bbox(is_clear_grey)
            if box is None:
                return None
            view = img.crop(*box)
            return box if distinct_colours(view, is_scene) > 20 else None
        return wait_until(drawn, what="the first frame of the spheres", interval=0.3)

    def assert_no_dialog(self):
        self.assertEqual(self.dialog_texts(), [], "a dialog is showing")
        self.assertEqual([t for t in self.titles() if t != self.title(self.main)], [],
                         "another window is showing")
