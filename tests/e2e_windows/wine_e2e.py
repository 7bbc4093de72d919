"""End-to-end harness for the Windows program: runs the real Vantorel.exe under Wine on
a private Xvfb with a window manager (openbox), and looks at it from outside through
the inspector, a Win32 program of the tests run under the same Wine (and wineserver)
that reads titles, sizes, menus, status-bar texts and dialogs through the Win32 API.

Every test class gets its own X server, window manager, Wine prefix (its own registry)
and wineserver, so test modules run in parallel. The X server, the processes and the
waits are the e2e harness's (tests/e2e/e2e_harness); the Wine environment, the Japanese
locale and the private prefix are scripts/wine-env.sh's, so the prefix lives in the
build tree's Wine root beside the shared one.

Environment:
  VANTOREL_PROGRAM     Vantorel.exe (tests skip when it is missing)
  VANTOREL_INSPECTOR   inspector.exe (inspector_hook.dll beside it)
  VANTOREL_WINE_ROOT   the build tree's Wine root (scripts/wine-env.sh)

Every wait has a timeout; nothing here asserts on how long something took.
"""

import os
import re
import shutil
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from e2e_harness import config  # noqa: E402
from e2e_harness.case import main  # noqa: E402,F401  (the entry point of the modules)
from e2e_harness.config import HarnessError  # noqa: E402
from e2e_harness.ppm import Image  # noqa: E402
from e2e_harness.processes import _kill_group, _spawn  # noqa: E402
from e2e_harness.program import Program  # noqa: E402
from e2e_harness.session import Session  # noqa: E402

PROGRAM = os.environ.get("VANTOREL_PROGRAM", "")
INSPECTOR = os.environ.get("VANTOREL_INSPECTOR", "")
WINE_ROOT = os.environ.get("VANTOREL_WINE_ROOT", "")
WINE_ENV = os.path.join(HERE, "..", "..", "scripts", "wine-env.sh")
TIMEOUT = float(os.environ.get("VANTOREL_E2E_TIMEOUT", "60"))
UNTITLED_TITLE = config.UNTITLED_TITLE
TITLE_SUFFIX = config.TITLE_SUFFIX


def wait_until(predicate, timeout=TIMEOUT, interval=0.2, what="condition"):
    return config.wait_until(predicate, timeout, interval, what)


class WineDisplay(Session):
    """The harness's private X server, without the session buses: Wine uses none."""

    def start(self):
        self._start_xvfb()
        for f in self._logs:
            f.close()
        self._logs = []
        return self


# Run by bash: the Wine environment of scripts/wine-env.sh with a private prefix on the
# caller's display. Prints the prefix's path on a line, then the environment as
# NUL-separated NAME=value pairs.
SESSION_SCRIPT = """
. "$1" && wine_env "$2" || exit 1
wine_env_private_prefix
status=$?
echo "$session_prefix"
[ "$status" -eq 0 ] || exit 1
if [ -n "$3" ]; then
  wine reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d "$3" /f \\
    </dev/null >/dev/null 2>&1 || exit 1
  "$WINESERVER" -w
fi
wine_env_keep_server
env -0
"""


class WineSession:
    """Xvfb, openbox, a Wine prefix and its wineserver for one test class; `log_pixels`
    sets the display's DPI in the prefix (96 is 100 %). Whatever it started ends in
    close(), also when the start fails half-way. It stands in for the harness's Session
    where the harness's Program asks: an X session."""

    wayland = False

    def __init__(self, log_pixels=None):
        self.display = self.wm = self.prefix = None
        self.wine_env = {}
        try:
            self.display = WineDisplay().start()
            self.dir = self.display.dir
            self.wm = _spawn(["openbox"], env=self.display.env(), stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
            self._prepare_wine(log_pixels)
        except BaseException:
            self.close()
            raise

    def _prepare_wine(self, log_pixels):
        if not WINE_ROOT:
            raise unittest.SkipTest("VANTOREL_WINE_ROOT is not set")
        result = subprocess.run(["bash", "-c", SESSION_SCRIPT, "session", WINE_ENV, WINE_ROOT,
                                 str(log_pixels or "")], env=self.display.env(),
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=300)
        prefix, _, listing = result.stdout.decode().partition("\n")
        self.prefix = prefix or None
        if result.returncode != 0:
            raise HarnessError("the Wine session did not start: "
                               + result.stderr.decode(errors="replace")[-2000:])
        self.wine_env = dict(item.split("=", 1) for item in listing.split("\0") if "=" in item)
        self.wine_env["DISPLAY"] = self.display.display

    def env(self):
        return dict(self.wine_env)

    def program_env(self):
        """What the harness's Program starts Vantorel.exe with: the Wine environment."""
        return self.env()

    @property
    def wine(self):
        return self.wine_env.get("WINELOADER", "wine")

    def close(self):
        if self.prefix:
            server = self.wine_env.get("WINESERVER", "wineserver")
            env = dict(self.wine_env, WINEPREFIX=self.prefix)
            for option in ("-k", "-w"):
                subprocess.run([server, option], env=env, check=False, timeout=60,
                               stderr=subprocess.DEVNULL)
            shutil.rmtree(self.prefix, ignore_errors=True)
            self.prefix = None
        if self.wm:
            _kill_group(self.wm)
            self.wm = None
        if self.display:
            self.display.stop()
            self.display = None

    def unix_to_windows(self, path):
        return "Z:" + path.replace("/", "\\")


class Text:
    """The inspector's answer: lines of tab-separated fields."""

    def __init__(self, output):
        self.rows = [line.split("\t") for line in output.splitlines() if line]

    def rows_of(self, kind):
        return [row[1:] for row in self.rows if row[0] == kind]

    def value(self, kind):
        rows = self.rows_of(kind)
        return rows[0] if rows else None


class WineCase(unittest.TestCase):
    """Base class: one Wine session per class, one program per test."""

    LOG_PIXELS = None  # the display's DPI in the class's prefix; None: Wine's 96

    @classmethod
    def setUpClass(cls):
        if not (PROGRAM and os.path.exists(PROGRAM) and INSPECTOR and os.path.exists(INSPECTOR)):
            raise unittest.SkipTest("VANTOREL_PROGRAM / VANTOREL_INSPECTOR not built")
        for tool in ("wine64", "Xvfb", "openbox", "xdotool"):
            if not (shutil.which(tool) or shutil.which(tool, path="/usr/lib/wine")):
                raise unittest.SkipTest(f"{tool} is not installed")
        cls.session = WineSession(cls.LOG_PIXELS)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def setUp(self):
        self.app = None

    def tearDown(self):
        if self.app:
            self.app.kill()

    def start_program(self, args=(), env=None, program=None):
        """Vantorel.exe (the built one, or `program` as Wine names it) through the
        harness's Program (own process group, output kept in files), in the session's Wine
        environment."""
        wine_env = self.session.env()
        self.app = Program(self.session, self.session.wine, (program or PROGRAM, *args),
                           {"LANG": wine_env["LANG"], "HOME": wine_env["HOME"], **(env or {})},
                           name=self._testMethodName)
        return self.app

    def start_and_wait(self, args=(), env=None):
        self.start_program(args, env)
        self.wait_frame()
        return self.app

    def inspect(self, *args, check=True):
        result = subprocess.run([self.session.wine, INSPECTOR, *args], env=self.session.env(),
                                capture_output=True, timeout=TIMEOUT)
        if check and result.returncode != 0:
            raise HarnessError(f"inspector {args!r} failed with status {result.returncode}")
        return Text(result.stdout.decode("utf-8", "replace"))

    def try_inspect(self, *args):
        """The answer, or None when the window is not there (yet) or did not answer."""
        try:
            result = subprocess.run([self.session.wine, INSPECTOR, *args],
                                    env=self.session.env(), capture_output=True,
                                    timeout=TIMEOUT / 4)
        except subprocess.TimeoutExpired:
            return None
        return Text(result.stdout.decode("utf-8", "replace")) if result.returncode == 0 else None

    def frame(self):
        return self.inspect("frame")

    def title(self):
        return self.frame().value("title")[0]

    def wait_frame(self, title=UNTITLED_TITLE):
        def shown():
            answer = self.try_inspect("frame")
            return answer if answer and answer.value("title") == [title] else None
        return wait_until(shown, what=f"the frame titled {title!r}")

    def windows(self):
        answer = self.try_inspect("windows")
        return answer.rows_of("window") if answer else []

    def wait_dialog(self, title, what=None):
        def shown():
            return any(w[0] == "#32770" and w[2] == title for w in self.windows())
        wait_until(shown, what=what or f"the dialog {title!r}")
        return self.inspect("dialog", title)

    def wait_dialog_gone(self, title):
        wait_until(lambda: not any(w[0] == "#32770" and w[2] == title for w in self.windows())
                   or not self.app.running(), what=f"the dialog {title!r} to close")

    def dialog_texts(self, dialog):
        return [row[3] for row in dialog.rows_of("control") if len(row) > 3]

    def command(self, command_id):
        self.inspect("command", str(command_id))

    def keys(self, *keys):
        """Types keys into the frame as a user would (XTEST through the X server)."""
        env = self.session.env()
        window = wait_until(lambda: self._frame_xid(env), what="the frame's X window")
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=env, check=False,
                       capture_output=True)
        for key in keys:
            subprocess.run(["xdotool", "key", key], env=env, check=True)
            time.sleep(0.3)

    def _frame_xid(self, env):
        """The frame's X window: the program's (by the process id Wine puts on its windows)
        whose title, read as UTF-8 whatever the locale, ends with the application's."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)],
                               env=env, capture_output=True, text=True).stdout.split()
        return next((w for w in found if subprocess.run(
            ["xdotool", "getwindowname", w], env=env, capture_output=True).stdout.decode(
                "utf-8", "replace").rstrip("\n").endswith(TITLE_SUFFIX)), None)

    def exit_by_menu(self):
        self.command(57665)  # File > Exit
        return self.app.wait_exit(TIMEOUT)


def x_picture(env, window):
    """An X window's contents ("root": the screen) as the harness's Image, read by
    ImageMagick's import."""
    blob = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=env,
                          capture_output=True, check=True, timeout=TIMEOUT).stdout
    return Image.from_ppm(blob)


def view_colours(picture):
    """(grey, blue, red): pixels of the view's background and of its two spheres."""
    grey = blue = red = 0
    for r, g, b in picture.pixels():
        grey += 171 <= r <= 175 and r == g == b
        blue += b > r + 60 and b > g + 60
        red += r > b + 60 and r > g + 60
    return grey, blue, red


def shows_the_view(picture, share=3):
    """The view's picture is there: grey over a `share`-th of it, and both spheres."""
    grey, blue, red = view_colours(picture)
    return grey > picture.width * picture.height // share and blue > 1000 and red > 300


def visible_windows(env):
    """X ids of the program's viewable windows: frame, menus, dialogs."""
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "vantorel.exe"],
                          env=env, capture_output=True, text=True).stdout.split()


def window_rect(env, window):
    """(x, y, width, height) of an X window on the screen."""
    info = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True,
                          check=True).stdout
    field = {k.strip(): v.strip() for k, _, v in (line.partition(":") for line in info.splitlines())}
    return tuple(int(field[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                         "Width", "Height"))


def framed_window(env, window):
    """The window manager's frame around a top-level X window (the window itself when
    it has none)."""
    info = subprocess.run(["xwininfo", "-id", window, "-tree"], env=env, capture_output=True,
                          text=True, check=True).stdout
    parent = re.search(r"Parent window id: (0x[0-9a-f]+)", info)
    return parent[1] if parent and "(the root window)" not in parent.group(0) else window


def offscreen_gl_windows(env):
    """X ids and sizes of the windows Wine keeps for GL child windows: each is the only
    child of a 1x1 window Wine parks at -1,-1 (redirected, drawn off screen)."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True, text=True,
                          check=True).stdout.splitlines()
    found = []
    for i in range(len(tree) - 2):
        if " 1x1+-1+-1 " in tree[i] and tree[i + 1].strip() == "1 child:":
            words = tree[i + 2].split()
            geometry = next(w for w in words if "x" in w and "+" in w)
            width, height = geometry.split("+")[0].split("x")
            found.append((words[0], (int(width), int(height))))
    return found
