#!/usr/bin/python3
"""One short session of every kind of use, ending through the close box. Run in the
sanitizer build too, where any report of the sanitizers fails it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402

ABOUT_TITLE = "Vantorelのﾊﾞｰｼﾞｮﾝ情報"
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer")


class ShortSession(e2e.VantorelCase):

    def test_modes_about_and_close_end_cleanly(self):
        wid = self.start_main()
        self.wait_first_frame()
        for item in ("フラットシェーディング", "グーロシェーディング", "フォンシェーディング"):
            self.choose("表示(V)", item)
            self.assertTrue(self.checked("表示(V)", item), item)
        self.choose("ﾍﾙﾌﾟ(H)", "Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)...")
        about = self.wait_dialog(lambda d: d.name == ABOUT_TITLE, what="the About box")
        about_wid = self.wait_for_window(ABOUT_TITLE)
        self.press_button(about, "OK")
        self.wait_window_gone(about_wid)
        self.close_window(wid)
        self.assertEqual(self.wait_exit(), 0)
        stderr = self.app.stderr()
        for report in SANITIZER_REPORTS:
            self.assertNotIn(report, stderr)


if __name__ == "__main__":
    e2e.main()
