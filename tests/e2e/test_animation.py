#!/usr/bin/python3
"""The moving light, its pause under the About box, and the shading modes."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402

ABOUT_TITLE = "Vantorelのﾊﾞｰｼﾞｮﾝ情報"
SHADING = ["フラットシェーディング", "グーロシェーディング", "フォンシェーディング"]


def scene_changes(a, b):
    return e2e.differing_pixels(a, b, mask=e2e.is_scene)


class Animation(e2e.VantorelCase):

    def test_light_moves_pauses_under_about_and_moves_again(self):
        self.start_main()
        box = self.wait_first_frame()
        first = self.view_shot(box)
        time.sleep(1)
        second = self.view_shot(box)
        self.assertGreater(scene_changes(first, second), 100,
                           "the light moves: two pictures a second apart differ "
                           f"({self.keep(first, 'a')}, {self.keep(second, 'b')})")

        self.choose("ﾍﾙﾌﾟ(H)", "Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)...")
        about = self.wait_dialog(lambda d: d.name == ABOUT_TITLE, what="the About box")
        about_wid = self.wait_for_window(ABOUT_TITLE)
        time.sleep(0.5)  # let a frame that was already on its way reach the screen
        paused = self.view_shot(box)
        time.sleep(1)
        still = self.view_shot(box)
        self.assertEqual(scene_changes(paused, still), 0,
                         "the light stands still while the About box is open "
                         f"({self.keep(paused, 'paused')}, {self.keep(still, 'still')})")

        self.press_button(about, "OK")
        self.wait_window_gone(about_wid)
        e2e.wait_until(lambda: scene_changes(still, self.view_shot(box)) > 100,
                       what="the light to move again after the About box closed")


class ShadingModes(e2e.VantorelCase):

    def marks(self):
        return [i["label"] for i in self.menu_items("表示(V)")
                if i["label"] in SHADING and i["checked"]]

    def smoothness(self, box):
        """Distinct colours on the spheres: many for smooth shading, few when
        every facet has one colour."""
        return e2e.distinct_colours(self.view_shot(box), e2e.is_scene)

    def most_colours_over_a_while(self, box):
        """The light moves, and with it how much of the spheres is lit: take the
        richest of several pictures."""
        counts = []
        for _ in range(5):
            counts.append(self.smoothness(box))
            time.sleep(0.3)
        return max(counts)

    def test_flat_moves_the_check_mark_and_the_spheres_look_faceted(self):
        self.start_main()
        box = self.wait_first_frame()
        phong = self.most_colours_over_a_while(box)
        self.choose("表示(V)", "フラットシェーディング")
        self.assertEqual(self.marks(), ["フラットシェーディング"])
        e2e.wait_until(lambda: self.smoothness(box) * 3 < phong,
                       what=f"faceted spheres (Phong shows {phong} colours)")

    def test_gouraud_moves_the_check_mark_and_stays_smooth(self):
        self.start_main()
        box = self.wait_first_frame()
        self.choose("表示(V)", "フラットシェーディング")
        e2e.wait_until(lambda: self.marks() == ["フラットシェーディング"], what="flat mode")
        flat = max(self.smoothness(box) for _ in range(3))
        self.choose("表示(V)", "グーロシェーディング")
        self.assertEqual(self.marks(), ["グーロシェーディング"])
        e2e.wait_until(lambda: self.smoothness(box) > 3 * flat,
                       what=f"smooth spheres again (flat shows {flat} colours)")

    def test_choosing_the_current_item_changes_nothing(self):
        self.start_main()
        box = self.wait_first_frame()
        self.choose("表示(V)", "フォンシェーディング")
        self.assertEqual(self.marks(), ["フォンシェーディング"])
        first = self.view_shot(box)
        e2e.wait_until(lambda: scene_changes(first, self.view_shot(box)) > 100,
                       what="the animation to go on")
        self.assertTrue(self.app.running())
        self.assert_no_dialog()


if __name__ == "__main__":
    e2e.main()
