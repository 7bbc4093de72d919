#!/usr/bin/python3
"""The screen as a user sees it under Wine: the framed window shows the spheres, and a
menu, a box or the hidden status bar leaves no picture of itself over the view."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_e2e as e2e  # noqa: E402

ABOUT = "Vantorelのﾊﾞｰｼﾞｮﾝ情報"
ID_APP_ABOUT, ID_VIEW_STATUS_BAR = 57664, 59393


def main_colour(picture):
    """The colour most of a picture has, and its share of the pixels."""
    counts = {}
    for pixel in picture.pixels():
        counts[pixel] = counts.get(pixel, 0) + 1
    colour = max(counts, key=counts.get)
    return colour, counts[colour] / (picture.width * picture.height)


class Screen(e2e.WineCase):

    def screen(self, rect):
        x, y, width, height = rect
        return e2e.x_picture(self.session.env(), "root").crop(x, y, width, height)

    def frame_window(self):
        return e2e.wait_until(lambda: [w for w in e2e.visible_windows(self.session.env())
                                       if self.title_of(w).endswith(e2e.TITLE_SUFFIX)],
                              what="the frame's X window")[0]

    def title_of(self, window):
        return subprocess.run(["xdotool", "getwindowname", window], env=self.session.env(),
                              capture_output=True, text=True).stdout.strip()

    def test_the_framed_window_shows_the_spheres(self):
        self.start_and_wait()
        framed = e2e.framed_window(self.session.env(), self.frame_window())
        e2e.wait_until(lambda: e2e.shows_the_view(e2e.x_picture(self.session.env(), framed), 4),
                       what="the grey background and both spheres in the framed window")

    def test_a_closed_menu_or_box_leaves_no_picture_of_itself(self):
        """Where the menu or the box was, the view shows again: the popup's own main colour
        (its background) covers most of its place while it is up, and little of it after
        (a sphere's highlight may be as light)."""
        cases = [
            ("the File menu", lambda: self.keys("alt+f"), lambda: self.keys("Escape", "Escape")),
            ("the About box", lambda: self.command(ID_APP_ABOUT),
             lambda: self.inspect("click", ABOUT, "OK")),
        ]
        self.start_and_wait()
        frame = self.frame_window()
        env = self.session.env()
        e2e.wait_until(lambda: e2e.shows_the_view(self.screen(e2e.window_rect(env, frame)), 4),
                       what="the spheres on the screen")
        for name, open_popup, close_popup in cases:
            with self.subTest(name):
                before = set(e2e.visible_windows(env))
                open_popup()
                popup = e2e.wait_until(lambda: set(e2e.visible_windows(env)) - before,
                                       what=f"{name} on the screen").pop()
                rect = e2e.window_rect(env, popup)
                def drawn():
                    colour, share = main_colour(self.screen(rect))
                    return colour if share > 0.5 else None
                colour = e2e.wait_until(drawn, what=f"{name} drawn")
                close_popup()
                e2e.wait_until(lambda: popup not in e2e.visible_windows(env), what=f"{name} to close")
                self.wait_view_instead_of(colour, rect, name)
        self.assertEqual(self.exit_by_menu(), 0)

    def test_a_hidden_status_bar_leaves_no_picture_of_itself(self):
        """The view grows over the bar's place, the frame's bottom rows."""
        self.start_and_wait()
        x, y, width, height = e2e.window_rect(self.session.env(), self.frame_window())
        strip = (x, y + height - 8, width, 8)
        colour, share = main_colour(self.screen(strip))
        self.assertGreater(share, 0.5, "the status bar's background fills the bottom rows")
        self.command(ID_VIEW_STATUS_BAR)
        self.wait_view_instead_of(colour, strip, "the status bar")

    def wait_view_instead_of(self, colour, rect, name):
        def view_again():
            left = sum(p == colour for p in self.screen(rect).pixels())
            return left < 0.2 * rect[2] * rect[3]
        e2e.wait_until(view_again, what=f"the view where {name} was")


if __name__ == "__main__":
    e2e.main()
