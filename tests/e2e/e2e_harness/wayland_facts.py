"""What the tests see and do on native Wayland, in the terms of XFacts and AccessibleView,
so the same test cases run there: a mixin put before VantorelTestCase's bases.

Window ids are Weston's surface ids of the program's toplevels (its scene graph names
them, their titles and places); positions and sizes are device pixels of Weston's window
on the session's X server (the output's logical units times its scale), where the
pictures, keys and clicks are taken and sent. Widgets' extents, which GTK gives in the
window's own surface, are moved to the same place. GTK cannot know where its menus'
popups lie on Wayland, so menus are used by keyboard."""

import re
import subprocess

from .accessible import label_text
from .config import CONVERT, TIMEOUT, HarnessError, wait_until
from .ppm import Image
from .weston import hold_key_until_popup, scene


class WaylandFacts:
    """Facts and input of a test case on Weston (desktop "wayland")."""

    desktop = "wayland"
    scale = 1  # Weston's output scale

    # ---- windows

    def _toplevels(self, program=None):
        p = program or self.app
        return [v for v in scene(self.session) if v["role"] == "xdg_toplevel" and v["pid"] == p.pid]

    def _window_view(self, wid):
        """The toplevel of that id of one of the test's programs, or None. A surface id is
        its client's own: other clients' surfaces (Weston's cursor among them) have the
        same ids."""
        pids = {p.pid for p in self.programs}
        return next((v for v in scene(self.session)
                     if v["role"] == "xdg_toplevel" and v["sid"] == wid and v["pid"] in pids), None)

    def _view(self, wid):
        view = self._window_view(wid)
        if view is None:
            raise HarnessError(f"no window {wid} of the program in Weston's scene")
        return view

    def view_surface(self):
        """The view's surface: the program's subsurface."""
        view = next((v for v in scene(self.session)
                     if v["pid"] == self.app.pid and v["role"] == "wl_subsurface"), None)
        if view is None:
            raise HarnessError("the program has no subsurface in Weston's scene")
        return view

    def windows(self, program=None, visible_only=True):
        return [v["sid"] for v in self._toplevels(program) if v["on_output"] or not visible_only]

    def title(self, wid):
        view = self._window_view(wid)
        return view["title"] if view else None

    def is_popup(self, wid):
        return False  # popups are xdg_popups, never among the toplevels

    def window_prop(self, wid, name):
        return ""

    def frame_extents(self, wid):
        return None  # GTK draws the titlebar inside the window

    def geometry(self, wid):
        """The window as the compositor places it (GTK's shadow left out)."""
        x1, y1, x2, y2 = self._view(wid)["opaque"] or self._view(wid)["box"]
        s = self.scale
        return x1 * s, y1 * s, (x2 - x1) * s, (y2 - y1) * s

    def outer_geometry(self, wid):
        return self.geometry(wid)

    def _weston_window(self):
        out = self.x("xwininfo", "-root", "-children").decode()
        m = re.search(r"(0x[0-9a-f]+) \"Weston Compositor", out)
        if not m:
            raise HarnessError("Weston's window is not on the X server")
        return m.group(1)

    def screenshot(self, wid):
        xwd = self.x("xwd", "-silent", "-id", self._weston_window())
        x, y, w, h = self.geometry(wid)
        r = subprocess.run([CONVERT, "xwd:-", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                            "ppm:-"], input=xwd, capture_output=True, timeout=TIMEOUT)
        if r.returncode != 0:
            raise HarnessError("converting the screenshot failed: " + r.stderr.decode(errors="replace"))
        return Image.from_ppm(r.stdout)

    # ---- the accessible tree in the same places

    def _place_tree(self, tree):
        """Moves each window's widgets from its surface to the output; a window's own
        extents become its place (shadow left out). A window is its toplevel in Weston's
        scene of its size or title (both, where several are); one that is not there (not
        shown yet, or minimised) has no place on the screen: no extents. GTK's titlebar,
        which a window manager draws on X11, is taken out of the tree as `titlebar`."""
        views = self._toplevels()
        for top in tree.children:
            if not top.extents:
                continue
            size = tuple(top.extents[2:])
            fits = [v for v in views if (v["box"][2] - v["box"][0], v["box"][3] - v["box"][1]) == size
                    or v["title"] == top.name]
            if not fits:
                for node in top.walk():
                    node.extents = None
                continue
            view = min(fits, key=lambda v: (v["box"][2] - v["box"][0], v["box"][3] - v["box"][1]) != size
                       or v["title"] != top.name)
            dx, dy = view["box"][:2]
            for node in top.walk():
                if node.extents and node.extents[0] > -(1 << 30):
                    node.extents = [node.extents[0] + dx, node.extents[1] + dy, *node.extents[2:]]
            x1, y1, x2, y2 = view["opaque"] or view["box"]
            top.extents = [x1, y1, x2 - x1, y2 - y1]
            top.titlebar = next((c for c in top.children if c.role == "panel" and c.extents
                                 and c.extents[1] == y1), None)
            if top.titlebar:
                top.children.remove(top.titlebar)
        return tree

    # ---- input

    def focus(self, wid):
        """Keys go to Weston's window, which passes them to its focused toplevel."""
        weston = self._weston_window()
        focused = self.x("xdotool", "getwindowfocus", check=False).decode().strip()
        if not focused.isdigit() or int(focused) != int(weston, 16):
            self.x("xdotool", "windowfocus", "--sync", weston)

    def click_at(self, x, y, button=1):
        """Moves there (GTK takes the pointer to be on a widget from motion over it) and
        presses the button as a hand does."""
        self.hover(x, y)
        self.x("xdotool", "sleep", "0.05", "mousedown", str(button), "sleep", "0.1", "mouseup", str(button))

    def hover(self, x, y):
        s = self.scale
        self.x("xdotool", "mousemove", str(x * s), str((y - 1) * s))
        self.x("xdotool", "mousemove", str(x * s), str(y * s))

    def key(self, *keys, wid=None):
        """Presses keys as a hand does, each held a moment (xdotool's own presses last a
        few milliseconds)."""
        self.focus(wid)
        for key in keys:
            self.x("xdotool", "keydown", key, "sleep", "0.1", "keyup", key)

    def key_opening_menu(self, key, wid=None):
        """Presses a key that opens a menu, held until the menu shows (hold_key_until_popup)."""
        self.focus(wid)
        hold_key_until_popup(self.session, self.app.pid, key)

    def type_text(self, text, wid=None):
        self.focus(wid)
        self.x("xdotool", "type", "--delay", "20", text)

    def close_window(self, wid):
        """What the close box of GTK's titlebar does."""
        x, y, w, h = (v // self.scale for v in self.geometry(wid))

        def close_button(tree):
            top = next((t for t in tree.children if t.extents == [x, y, w, h]), None)
            bar = getattr(top, "titlebar", None)
            buttons = bar.find_all(role="push button") if bar else []
            return buttons[-1] if buttons else None
        button = self.wait_tree(close_button, what=f"the close button of window {wid}")
        self.click_at(*button.centre())

    def resize_window(self, wid, width, height):
        """Drags the window's bottom right corner (Weston's Super + right button) until
        its size is width x height device pixels."""
        x, y, w, h = self.geometry(wid)
        start = (x + w - 10, y + h - 10)
        end = (start[0] + width - w, start[1] + height - h)
        self.x("xdotool", "mousemove", str(start[0]), str(start[1]), "keydown", "super",
               "mousedown", "3")
        self.x("xdotool", "mousemove", str(end[0]), str(end[1]))
        self.x("xdotool", "mouseup", "3", "keyup", "super")
        wait_until(lambda: self.geometry(wid)[2:] == (width, height),
                   what=f"the window at {width}x{height}")

    def move_window(self, wid, dx, dy):
        """Drags the window by its titlebar with Weston's Super + left button, by dx, dy
        device pixels."""
        x, y, w, h = self.geometry(wid)
        start = (x + w // 2, y + 10)
        self.x("xdotool", "mousemove", str(start[0]), str(start[1]), "keydown", "super",
               "mousedown", "1")
        self.x("xdotool", "mousemove", str(start[0] + dx), str(start[1] + dy))
        self.x("xdotool", "mouseup", "1", "keyup", "super")
        wait_until(lambda: self.geometry(wid)[:2] == (x + dx, y + dy),
                   what=f"the window moved to {x + dx}, {y + dy}")

    # ---- menus by keyboard

    def _mnemonic(self, label):
        m = re.search(r"\((\w)\)", label_text(label))
        if not m:
            raise HarnessError(f"the menu {label!r} has no mnemonic")
        return m.group(1).lower()

    def pull_down(self, top, menu_label):
        """By the menu's mnemonic."""
        self.key_opening_menu(f"alt+{self._mnemonic(menu_label)}", wid=self.main)

    def choose(self, menu_label, item_label):
        """Opens the menu by its mnemonic and walks to the item with the arrow keys."""
        items = [i for i in self.open_menu(menu_label) if i.role != "separator"]
        item = self.find_item(items, item_label)
        if not item.sensitive:
            raise HarnessError(f"{item_label!r} is not sensitive")
        self.key(*(["Down"] * items.index(item)), "Return")
