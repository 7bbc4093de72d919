#!/usr/bin/python3
"""Help > About: the box, its texts and the three ways to end it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402

ABOUT_TITLE = "Vantorelのﾊﾞｰｼﾞｮﾝ情報"


class AboutBox(e2e.VantorelCase):

    def open_about(self):
        self.choose("ﾍﾙﾌﾟ(H)", "Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)...")
        box = self.wait_dialog(lambda d: d.name == ABOUT_TITLE, what="the About box")
        wid = self.wait_for_window(ABOUT_TITLE)
        return box, wid

    def assert_closed(self, wid):
        self.wait_window_gone(wid)
        self.wait_tree(lambda t: not any(d.name == ABOUT_TITLE for d in self.dialogs(t)),
                       what="the About box to leave the accessible tree")
        self.assertTrue(self.app.running(), "closing the About box does not end the program")
        self.assertEqual(self.windows(), [self.main])

    def test_about_box_contents(self):
        self.start_main()
        box, wid = self.open_about()
        texts = box.texts()
        self.assertIn(e2e.ABOUT_VERSION_TEXT, texts)
        buttons = [e2e.label_text(b.name) for b in box.find_all(role="push button")]
        self.assertEqual(buttons, ["OK"])
        self.assertIsNotNone(box.find(role=("icon", "image")), "the box shows the icon")
        notice = [t for t in texts if t not in (ABOUT_TITLE, e2e.ABOUT_VERSION_TEXT, "OK")]
        self.assertTrue(notice, f"a rights notice is shown: {texts!r}")
        self.assertEqual(self.title(wid), ABOUT_TITLE)

    def test_ok_ends_the_box(self):
        self.start_main()
        box, wid = self.open_about()
        self.press_button(box, "OK")
        self.assert_closed(wid)

    def test_escape_ends_the_box(self):
        self.start_main()
        _, wid = self.open_about()
        self.key("Escape", wid=wid)
        self.assert_closed(wid)

    def test_close_box_ends_the_box(self):
        self.start_main()
        _, wid = self.open_about()
        self.close_window(wid)
        self.assert_closed(wid)


if __name__ == "__main__":
    e2e.main()
