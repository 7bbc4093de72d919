#!/usr/bin/python3
"""The frame's smallest size: the window manager is told it, and where none runs (a bare
X server lets anyone size a window as it likes) the frame shrunk to 8x8 again and again
is never laid out below it: no toolkit warning, the frame sized back to its smallest size,
and at a normal size again the view draws and the menus answer.

The toolkit asks to be sized back only when its own size request changes: after a burst
of resizes its last request may already be the smallest size, and then the window stays
at 8x8. So the last shrink starts from a normal size the program has laid out."""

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

    def menu_bar_width(self, tree):
        bar = self.menu_bar(tree)
        return bar.extents[2] if bar is not None and bar.extents else None

    def size_and_wait_for_layout(self, wid, width, height):
        """Sizes the frame from outside and waits until the program has laid it out at that
        size. A request of its own to be sized back, sent before it saw the new size, may
        land after it: then the frame is sized again."""
        def laid_out():
            if self.geometry(wid)[2:] != (width, height):
                self.x("xdotool", "windowsize", str(wid), str(width), str(height))
                return False
            return self.menu_bar_width(self.tree()) == width
        e2e.wait_until(laid_out, interval=0.2, what=f"the frame laid out at {width}x{height}")

    def test_shrinking_to_8_by_8_lays_nothing_out_below_the_smallest_size(self):
        wid = self.start_main()
        self.wait_first_frame()
        smallest = self.smallest_size(wid)
        self.assertTrue(all(8 < side for side in smallest), f"smallest size {smallest}")
        # Without --sync: the program lays out whichever of these sizes it sees in time.
        for i in range(RESIZES):
            self.x("xdotool", "windowsize", str(wid), "8", "8")
            self.x("xdotool", "windowsize", str(wid), str(smallest[0] + i), str(smallest[1] + i))
        # Once more from a normal size, until the program has laid the shrunk frame out.
        self.size_and_wait_for_layout(wid, 640, 480)
        self.x("xdotool", "windowsize", str(wid), "8", "8")
        e2e.wait_until(lambda: self.geometry(wid)[2:] == smallest,
                       what=f"the frame back at its smallest size {smallest}")
        self.wait_tree(lambda t: self.menu_bar_width(t) == smallest[0],
                       what=f"the frame laid out at its smallest width {smallest[0]}")
        self.size_and_wait_for_layout(wid, 640, 480)
        self.wait_first_frame()
        self.assertEqual([e2e.label_text(i["label"]) for i in self.menu_items("ﾍﾙﾌﾟ(H)")],
                         ["Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)..."])
        self.assertTrue(self.app.running())
        complaints = [line for line in self.app.stderr().splitlines()
                      if "CRITICAL" in line or "WARNING" in line]
        self.assertEqual(complaints, [], "the toolkit complains about the layout")


if __name__ == "__main__":
    e2e.main()
