#!/usr/bin/python3
"""The view animates while the system runs a loop of its own: the File menu held open, and
the common Open dialog. The picture is read from Wine's off-screen X window of the view
(see test_frame), twice a second apart: the light has moved between them."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_e2e as e2e  # noqa: E402

OPEN = "ﾌｧｲﾙを開く"
ID_FILE_OPEN = 57601
IDCANCEL = 2
READY = "ﾚﾃﾞｨ"
OPEN_PROMPT = "既存のﾌｧｲﾙを開く"


class SystemLoops(e2e.WineCase):

    def view_picture(self):
        """The RGB bytes of the view's X window, once it shows the spheres."""
        width, height = (int(n) for n in self.frame().value("client"))

        def drawn():
            for window, size in e2e.offscreen_gl_windows(self.session.env()):
                if size[0] == width and 0 < size[1] < height:
                    rgb = e2e.x_picture(self.session.env(), window).data
                    if any(b > r + 60 and b > g + 60 for r, g, b in zip(rgb[0::3], rgb[1::3], rgb[2::3])):
                        return rgb
            return None
        return e2e.wait_until(drawn, what="the spheres in the view's X window")

    def assert_animating(self, inside):
        # A common dialog may keep the thread busy for a while after its window appears
        # (a loaded machine fills its folder list slowly), so the light is given up to the
        # harness's timeout to move, looked at a second apart.
        first = self.view_picture()

        def moved():
            time.sleep(1.0)
            second = self.view_picture()
            return sum(1 for a, b in zip(first, second) if a != b) > 1000
        e2e.wait_until(moved, interval=0, what=f"the light moving while {inside} is open")

    def test_the_view_animates_while_the_file_menu_is_open(self):
        self.start_and_wait()
        self.keys("alt+f")
        # The menu's loop reports the highlighted item: its prompt replaces the idle text.
        e2e.wait_until(lambda: self.inspect("status").rows_of("part")[0][1] != READY,
                       what="the File menu open, its first item's prompt in the status bar")
        self.assert_animating("the File menu")
        self.keys("Down")  # the menu still gets its keys: the next item is highlighted
        e2e.wait_until(lambda: self.inspect("status").rows_of("part")[0][1] == OPEN_PROMPT,
                       what="the Open item's prompt after Down")
        self.keys("Escape", "Escape")
        self.assertEqual(self.exit_by_menu(), 0)

    def test_the_view_animates_while_the_open_dialog_is_open(self):
        self.start_and_wait()
        self.command(ID_FILE_OPEN)
        self.wait_dialog(OPEN)
        self.assert_animating("the Open dialog")
        self.inspect("press", OPEN, str(IDCANCEL))
        self.wait_dialog_gone(OPEN)
        self.assertEqual(self.exit_by_menu(), 0)


if __name__ == "__main__":
    e2e.main()
