"""What the tests see and do through X: windows, titles, geometry, screenshots, keys and
clicks. A mixin of VantorelTestCase: it uses the case's session, app and
_failure_context."""

import os
import re
import subprocess

from .config import CONVERT, TIMEOUT, XSEND_CLOSE, HarnessError, wait_until
from .ppm import Image


class XFacts:
    """X facts and input of a test case."""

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
        # A child of the root, or, under a window manager, a client it framed (WM_STATE).
        out = self.x("xwininfo", "-id", str(wid), "-tree", check=False).decode()
        m = re.search(r"Parent window id: (0x[0-9a-f]+)", out)
        root = re.search(r"Root window id: (0x[0-9a-f]+)", out)
        if m and root and m.group(1) == root.group(1):
            return True
        return self.session.desktop is not None and "WM_STATE" in self.window_prop(wid, "WM_STATE")

    def is_popup(self, wid):
        """True for an override-redirect window: a menu, popover or tooltip."""
        out = self.x("xwininfo", "-id", str(wid), check=False).decode()
        return bool(re.search(r"Override Redirect State: yes", out))

    def window_prop(self, wid, name):
        """xprop's line for one property of a window ("" when it is not set)."""
        out = self.x("xprop", "-id", str(wid), name, check=False).decode()
        return out if "not found" not in out and "no such atom" not in out else ""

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

    def frame_extents(self, wid):
        """(left, right, top, bottom) of the window manager's frame (_NET_FRAME_EXTENTS),
        or None when none is reported."""
        m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", self.window_prop(wid, "_NET_FRAME_EXTENTS"))
        return tuple(int(v) for v in m.groups()) if m else None

    def outer_geometry(self, wid):
        """(x, y, width, height) of a window with its frame, as the user sees it."""
        x, y, width, height = self.geometry(wid)
        left, right, top, bottom = self.frame_extents(wid) or (0, 0, 0, 0)
        return x - left, y - top, width + left + right, height + top + bottom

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
        # Give the window the X input focus ourselves (there may be no window manager). A window still
        # being mapped (slow under emulation) cannot take it yet: wait until it shows.
        wait_until(lambda: "IsViewable" in self.x("xwininfo", "-id", str(wid), check=False).decode(),
                   what=f"window {wid:#x} to show")
        self.x("xdotool", "windowfocus", "--sync", str(wid))

    def key(self, *keys, wid=None):
        """Presses keys (xdotool names, e.g. "ctrl+z") through XTEST."""
        if wid is not None:
            self.focus(wid)
        self.x("xdotool", "key", "--clearmodifiers", *keys)

    def key_opening_menu(self, key, wid=None):
        """Presses a key that opens a menu (a menu bar's mnemonic)."""
        self.key(key, wid=wid)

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

    def resize_window(self, wid, width, height):
        """What a window manager does when the user drags the window's edge."""
        self.x("xdotool", "windowsize", "--sync", str(wid), str(width), str(height))

    def _place_tree(self, tree):
        """The accessible tree's extents are the screen's already."""
        return tree

    def close_window(self, wid):
        """What the close box does: WM_DELETE_WINDOW, not a destroy."""
        if not (XSEND_CLOSE and os.access(XSEND_CLOSE, os.X_OK)):
            self.skipTest(f"xsend-close is not built (VANTOREL_XSEND_CLOSE={XSEND_CLOSE!r})")
        self.x(XSEND_CLOSE, str(wid))


def _unescape(s):
    return s.replace('\\"', '"').replace("\\\\", "\\")
