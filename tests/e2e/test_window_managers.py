#!/usr/bin/python3
"""The frame under real window managers: openbox on Xvfb (which frames the window and
reports _NET_FRAME_EXTENTS) and Weston with Xwayland (which reports no extents). The
outer size, maximise, restore, minimise and the close box, through the window manager's
own title bar buttons."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402

SCREEN = (1280, 1024)


class UnderOpenbox(e2e.VantorelCase):

    desktop = "openbox"

    def title_buttons(self, wid):
        """Centres of openbox's iconify, maximise and close buttons, by name.

        openbox draws each title bar button as a window of its own inside the frame; the
        default layout (NLIMC) puts iconify, maximise and close at the right end."""
        x, y, width, _ = self.outer_geometry(wid)
        top = self.frame_extents(wid)[2]
        tree = self.x("xwininfo", "-root", "-tree").decode()
        squares = sorted(
            (int(ax) + int(w) // 2, int(ay) + int(h) // 2)
            for w, h, ax, ay in re.findall(r"\(\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)", tree)
            if w == h and int(w) >= 8 and x < int(ax) < x + width and y <= int(ay) < y + top)
        self.assertGreaterEqual(len(squares), 3, f"title bar buttons of the frame: {squares}")
        return dict(zip(("iconify", "maximise", "close"), squares[-3:]))

    def press_title_button(self, wid, name):
        self.click_at(*self.title_buttons(wid)[name])

    def wait_outer_size(self, wid, size):
        e2e.wait_until(lambda: self.outer_geometry(wid)[2:] == size,
                       what=f"the frame at {size[0]}x{size[1]}")

    def view_size(self):
        x, y, w, h = self.wait_first_frame()
        return w, h

    def test_the_frame_with_its_decorations_is_640_by_480(self):
        wid = self.start_main()
        self.assertIsNotNone(self.frame_extents(wid), "openbox reports its frame")
        self.wait_outer_size(wid, (640, 480))
        _, _, width, height = self.geometry(wid)
        self.assertLess((width, height), (640, 480), "the decorations take part of it")
        self.wait_first_frame()

    def test_maximise_and_restore_through_the_title_bar(self):
        wid = self.start_main()
        self.wait_outer_size(wid, (640, 480))
        small = self.view_size()
        self.press_title_button(wid, "maximise")
        e2e.wait_until(lambda: "_NET_WM_STATE_MAXIMIZED_HORZ" in self.window_prop(wid, "_NET_WM_STATE"),
                       what="the maximised state")
        self.wait_outer_size(wid, SCREEN)

        def grown():
            size = self.view_size()
            return size if size[0] > small[0] + 500 and size[1] > small[1] + 400 else None
        e2e.wait_until(grown, what="the view drawn at the maximised size")
        self.press_title_button(wid, "maximise")
        self.wait_outer_size(wid, (640, 480))
        e2e.wait_until(lambda: self.view_size() == small, what="the view back at its size")

    def test_minimise_and_restore_keep_drawing(self):
        wid = self.start_main()
        self.wait_outer_size(wid, (640, 480))
        self.wait_first_frame()
        self.press_title_button(wid, "iconify")
        e2e.wait_until(lambda: "Iconic" in self.window_prop(wid, "WM_STATE"), what="the window minimised")
        self.assertTrue(self.app.running())
        # What a task bar does on a click: ask the window manager to activate the window.
        self.x("xdotool", "windowactivate", str(wid))
        e2e.wait_until(lambda: "Normal" in self.window_prop(wid, "WM_STATE"), what="the window restored")
        self.wait_outer_size(wid, (640, 480))
        box = self.wait_first_frame()
        before = self.view_shot(box)
        e2e.wait_until(lambda: e2e.differing_pixels(before, self.view_shot(box)) > 100,
                       what="the light moving after the restore", interval=0.3)

    def test_close_box_ends_with_status_0(self):
        wid = self.start_main()
        self.wait_first_frame()
        self.press_title_button(wid, "close")
        self.assertEqual(self.wait_exit(), 0, self.app.stderr())


class UnderWeston(e2e.VantorelCase):

    desktop = "weston"

    def test_the_window_is_640_by_480_and_draws(self):
        wid = self.start_main()
        self.assertIsNone(self.frame_extents(wid), "Weston's X window manager reports no frame")
        self.assertEqual(self.geometry(wid)[2:], (640, 480))
        self.wait_first_frame()
        self.close_window(wid)
        self.assertEqual(self.wait_exit(), 0, self.app.stderr())


if __name__ == "__main__":
    e2e.main()
