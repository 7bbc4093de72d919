"""End-to-end harness for the Windows program: runs the real Vantorel.exe under Wine on
a private Xvfb with a window manager (openbox), and looks at it from outside through
the inspector, a Win32 program of the tests run under the same Wine (and wineserver)
that reads titles, sizes, menus, status-bar texts and dialogs through the Win32 API.

Every test class gets its own X server, window manager, Wine prefix (its own registry)
and wineserver, so test modules run in parallel. Japanese texts need a Japanese locale:
a private ja_JP.UTF-8 is compiled once per class unless VANTOREL_LOCPATH names one.

Environment:
  VANTOREL_PROGRAM     Vantorel.exe (tests skip when it is missing)
  VANTOREL_INSPECTOR   inspector.exe (inspector_hook.dll beside it)
  VANTOREL_WINE_ROOT   the build tree's Wine root (scripts/wine-env.sh): its locale is
                       used and its prefix copied (hard links; the registry copied), so
                       a class needs no prefix of its own made (optional)

Every wait has a timeout; nothing here asserts on how long something took.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = os.environ.get("VANTOREL_PROGRAM", "")
INSPECTOR = os.environ.get("VANTOREL_INSPECTOR", "")
TIMEOUT = float(os.environ.get("VANTOREL_E2E_TIMEOUT", "60"))
UNTITLED_TITLE = "無題 - Vantorel"
TITLE_SUFFIX = " - Vantorel"


class HarnessError(AssertionError):
    """A wait ran out or the harness could not do what a test asked."""


def wait_until(predicate, timeout=TIMEOUT, interval=0.2, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise HarnessError(f"timed out waiting for {what}")
        time.sleep(interval)


PRIVATE_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                            "private-xvfb.sh")


def start_xvfb():
    """The project's one way to start a private server (scripts/private-xvfb.sh): it waits
    until the server answers, retries when it does not, prints the display and keeps the
    server until it is terminated."""
    xvfb = subprocess.Popen(["bash", PRIVATE_XVFB], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    display = xvfb.stdout.readline().decode().strip()
    xvfb.stdout.close()
    if not display:
        xvfb.kill()
        raise HarnessError("Xvfb did not start")
    return xvfb, display


WINE_ROOT = os.environ.get("VANTOREL_WINE_ROOT", "")
WINE = shutil.which("wine64") or ("/usr/lib/wine/wine64" if os.path.exists("/usr/lib/wine/wine64") else "wine")
WINESERVER = shutil.which("wineserver64") or (
    "/usr/lib/wine/wineserver64" if os.path.exists("/usr/lib/wine/wineserver64") else "wineserver")


def japanese_locale(folder):
    given = os.path.join(WINE_ROOT, "locale") if WINE_ROOT else ""
    if given and os.path.isdir(os.path.join(given, "ja_JP.UTF-8")):
        return given
    subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", os.path.join(folder, "ja_JP.UTF-8")],
                   check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return folder


def copy_prefix(template, target):
    """A prefix of the class's own from the tree's: the system's DLL folders are hard
    links (nothing writes there), everything else is copied, since Wine writes the
    registry and .ini files in place."""
    shared = [os.path.join(template, "drive_c", "windows", name) + os.sep
              for name in ("system32", "syswow64")]

    def copy(source, destination):
        if any(source.startswith(folder) for folder in shared):
            os.link(source, destination)
        else:
            shutil.copy2(source, destination)

    shutil.copytree(template, target, symlinks=True, copy_function=copy)


class Text:
    """The inspector's answer: lines of tab-separated fields."""

    def __init__(self, output):
        self.rows = [line.split("\t") for line in output.splitlines() if line]

    def rows_of(self, kind):
        return [row[1:] for row in self.rows if row[0] == kind]

    def value(self, kind):
        rows = self.rows_of(kind)
        return rows[0] if rows else None


class WineSession:
    """Xvfb, openbox, a Wine prefix and its wineserver for one test class; `log_pixels`
    sets the display's DPI in the prefix (96 is 100 %)."""

    def __init__(self, log_pixels=None):
        self.dir = tempfile.mkdtemp(prefix="vantorel-wine-e2e-")
        self.xvfb, display = start_xvfb()
        locale_dir = japanese_locale(os.path.join(self.dir, "locale"))
        self.env = dict(os.environ, DISPLAY=display, WINEPREFIX=os.path.join(self.dir, "prefix"),
                        WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=",
                        LOCPATH=locale_dir, LANG="ja_JP.UTF-8", LC_ALL="ja_JP.UTF-8",
                        LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "0"),
                        HOME=self.dir)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        template = os.path.join(WINE_ROOT, "prefix") if WINE_ROOT else ""
        if template and os.path.isfile(os.path.join(template, "system.reg")):
            copy_prefix(template, self.env["WINEPREFIX"])
        else:
            subprocess.run([WINE, "wineboot", "-i"], env=dict(self.env, DISPLAY=""), check=True,
                           timeout=300, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if log_pixels:
            subprocess.run([WINE, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                            "/t", "REG_DWORD", "/d", str(log_pixels), "/f"], env=self.env,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run([WINESERVER, "-w"], env=self.env, check=False)
        # A wineserver kept alive for the class makes every program start quick; the
        # prefix's services start once here, with no output attached.
        subprocess.run([WINESERVER, "-p"], env=self.env, check=False)
        subprocess.run([WINE, "cmd", "/c", "exit"], env=self.env, check=False, timeout=300,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, check=False)
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.dir, ignore_errors=True)

    def unix_to_windows(self, path):
        return "Z:" + path.replace("/", "\\")


class Program:
    def __init__(self, session, args=(), env=None):
        self.session = session
        run_env = dict(session.env, **(env or {}))
        self.process = subprocess.Popen([WINE, PROGRAM, *args], env=run_env,
                                        cwd=os.path.dirname(PROGRAM), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError("the program did not end") from None

    def kill(self):
        if self.running():
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()


class WineCase(unittest.TestCase):
    """Base class: one Wine session per class, one program per test."""

    LOG_PIXELS = None  # the display's DPI in the class's prefix; None: Wine's 96

    @classmethod
    def setUpClass(cls):
        if not (PROGRAM and os.path.exists(PROGRAM) and INSPECTOR and os.path.exists(INSPECTOR)):
            raise unittest.SkipTest("VANTOREL_PROGRAM / VANTOREL_INSPECTOR not built")
        for tool in (WINE, WINESERVER, "Xvfb", "openbox", "xdotool"):
            if not shutil.which(tool):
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

    def start_program(self, args=(), env=None):
        self.app = Program(self.session, args, env)
        return self.app

    def start_and_wait(self, args=(), env=None):
        self.start_program(args, env)
        self.wait_frame()
        return self.app

    def inspect(self, *args, check=True):
        result = subprocess.run([WINE, INSPECTOR, *args], env=self.session.env, capture_output=True,
                                timeout=TIMEOUT)
        if check and result.returncode != 0:
            raise HarnessError(f"inspector {args!r} failed with status {result.returncode}")
        return Text(result.stdout.decode("utf-8", "replace"))

    def try_inspect(self, *args):
        """The answer, or None when the window is not there (yet) or did not answer."""
        try:
            result = subprocess.run([WINE, INSPECTOR, *args], env=self.session.env,
                                    capture_output=True, timeout=TIMEOUT / 4)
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
        env = self.session.env
        window = wait_until(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", TITLE_SUFFIX + "$"], env=env,
            capture_output=True, text=True).stdout.split(), what="the frame's X window")[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=env, check=False,
                       capture_output=True)
        for key in keys:
            subprocess.run(["xdotool", "key", key], env=env, check=True)
            time.sleep(0.3)

    def exit_by_menu(self):
        self.command(57665)  # File > Exit
        return self.app.wait()


def x_picture(env, window):
    """(width, height, RGB bytes) of an X window's contents, read by ImageMagick's import."""
    blob = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=env,
                          capture_output=True, check=True, timeout=TIMEOUT).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", blob)
    if not header:
        raise HarnessError(f"import gave no 8-bit picture of window {window}")
    return int(header[1]), int(header[2]), blob[header.end():]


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


def main():
    unittest.main(verbosity=2)
