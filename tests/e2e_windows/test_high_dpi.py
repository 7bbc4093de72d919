#!/usr/bin/python3
"""At 200 % (192 DPI) the DPI-aware program sizes its frame in device pixels: the outer
640 x 480 of 96 DPI becomes 1280 x 960, the bars grow with their fonts, and the About box
shows the program's icon at the 64 pixels of that DPI."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_e2e as e2e  # noqa: E402

ABOUT = "Vantorelのﾊﾞｰｼﾞｮﾝ情報"
ID_APP_ABOUT = 57664


class HighDpi(e2e.WineCase):
    LOG_PIXELS = 192

    def test_frame_and_status_bar_scale_with_the_display(self):
        self.start_and_wait()
        frame = self.frame()
        self.assertEqual(frame.value("outer"), ["1280", "960"])
        width, height = (int(v) for v in frame.value("client"))
        self.assertGreater(width, 1200)
        self.assertGreater(height, 800)
        status = self.inspect("status")
        self.assertEqual(status.rows_of("part")[0][1], "ﾚﾃﾞｨ")
        self.assertEqual(self.exit_by_menu(), 0)

    def test_the_about_box_shows_the_icon_at_the_size_of_the_dpi(self):
        self.start_and_wait()
        self.command(ID_APP_ABOUT)
        about = self.wait_dialog(ABOUT)
        # The icon's static control takes the size of the icon it shows.
        icons = [row[2] for row in about.rows_of("control") if row[1] == "Static" and row[3] == ""]
        self.assertEqual(icons, ["64x64"])
        self.inspect("click", ABOUT, "OK")
        self.wait_dialog_gone(ABOUT)
        self.assertEqual(self.exit_by_menu(), 0)


if __name__ == "__main__":
    e2e.main()
