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

import os
import re

# The harness lives in e2e_harness/, one module per concern; this module keeps the names
# the test modules use in one place, and adds what is particular to Vantorel's picture.

from e2e_harness.accessible import DIALOG_ROLES, MENU_ITEM_ROLES, Node, label_text  # noqa: F401
from e2e_harness.case import VantorelTestCase, main  # noqa: F401
from e2e_harness.config import (  # noqa: F401
    ATSPI_TREE, CONVERT, HERE, PRIVATE_XVFB, PROGRAM, PYTHON, TIMEOUT, TITLE_SUFFIX,
    ABOUT_VERSION_TEXT, UNTITLED_TITLE, VERSION, XSEND_CLOSE, XVFB_START_TIMEOUT, HarnessError,
    wait_until)
from e2e_harness.ppm import Image, differing_pixels, distinct_colours  # noqa: F401
from e2e_harness.processes import _kill_group, _spawn  # noqa: F401
from e2e_harness.program import Program  # noqa: F401
from e2e_harness.session import Session  # noqa: F401
from e2e_harness.wayland_facts import WaylandFacts  # noqa: F401


SHOWN_NAME = 160  # characters of a name a title or a message box shows


def shown(name):
    """A name as a title or a message box shows it: whole up to SHOWN_NAME characters,
    else its start, "…" and its end with the file's own name (or, where that is longer
    than two thirds of the room, the end of it)."""
    if len(name) <= SHOWN_NAME:
        return name
    end = min(len(name) - name.rfind("/"), (SHOWN_NAME - 1) * 2 // 3)
    return name[:SHOWN_NAME - 1 - end] + "…" + name[-end:]


def is_clear_grey(r, g, b):
    """The view's clear colour, grey 0.68 (173 of 255)."""
    return 171 <= r <= 175 and r == g == b


def is_scene(r, g, b):
    """A pixel of the spheres rather than of the cleared background."""
    return not is_clear_grey(r, g, b)


class VantorelCase(VantorelTestCase):
    """Tests of the program: its window, menus, dialogs and drawing."""

    needs_atspi = True

    def start_main(self, args=(), env=None, title=UNTITLED_TITLE):
        """Starts the program and waits until its main window (with that title) and its
        widgets show."""
        self.start_program(args, env)
        wid = self.wait_for_window(re.escape(title))
        self.wait_tree(lambda t: self.menu_bar(t) is not None and self.menu_bar(t).showing,
                       what="the main frame's menu bar in the accessible tree")
        self.main = wid
        return wid

    def start_with_file(self, path):
        """Starts the program on the file and waits until its main window shows."""
        return self.start_main([path], title=shown(os.path.basename(path)) + TITLE_SUFFIX)

    def wait_other_window(self, what):
        """Waits for a top-level window of the program besides the main one (a dialog or
        a message box) and returns its id. Popups (the menu just chosen from, still
        closing when the program runs slowly, as under emulation) are not dialogs."""
        return wait_until(lambda: next((w for w in self.windows()
                                        if w != self.main and not self.is_popup(w)), None),
                          what=what)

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
