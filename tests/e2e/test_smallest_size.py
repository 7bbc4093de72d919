#!/usr/bin/python3
"""The frame's smallest size: the window manager is told it, and where none runs (a bare
X server lets anyone size a window as it likes) the frame shrunk to 8x8 again and again
is never laid out below it: no toolkit warning, the frame back at its smallest size, and
at a normal size again the view draws and the menus answer."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402

RESIZES = 200


class ShrunkWithoutWindowManager(e2e.VantorelCase):

    def smallest_size(self, wid):
        m = re.search(r"minimum size: (\d+) by (\d+)", self.window_prop(wid, "WM_NORMAL_HINTS"))
        self.assertIsNotNone(m, "the window manager is told the frame's smallest size")
        return int(m.group(1)), int(m.group(2))

    def test_shrinking_to_8_by_8_lays_nothing_out_below_the_smallest_size(self):
        wid = self.start_main()
        self.wait_first_frame()
        smallest = self.smallest_size(wid)
        self.assertTrue(all(8 < side for side in smallest), f"smallest size {smallest}")
        # Without --sync: the program answers each request by sizing itself back.
        for i in range(RESIZES):
            self.x("xdotool", "windowsize", str(wid), "8", "8")
            self.x("xdotool", "windowsize", str(wid), str(smallest[0] + i), str(smallest[1] + i))
        self.x("xdotool", "windowsize", str(wid), "8", "8")
        e2e.wait_until(lambda: self.geometry(wid)[2:] == smallest,
                       what=f"the frame back at its smallest size {smallest}")
        self.x("xdotool", "windowsize", "--sync", str(wid), "640", "480")
        self.wait_first_frame()
        self.assertEqual([e2e.label_text(i["label"]) for i in self.menu_items("ﾍﾙﾌﾟ(H)")],
                         ["Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)..."])
        self.assertTrue(self.app.running())
        complaints = [line for line in self.app.stderr().splitlines()
                      if "CRITICAL" in line or "WARNING" in line]
        self.assertEqual(complaints, [], "the toolkit complains about the layout")


if __name__ == "__main__":
    e2e.main()
