#!/usr/bin/python3
"""Edit menu, accelerators without a handler, the status bar and its prompts."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402

EDIT_ITEMS = ["元に戻す(U)", "切り取り(T)", "ｺﾋﾟｰ(C)", "貼り付け(P)"]
DEAD_KEYS = ["ctrl+z", "ctrl+x", "ctrl+c", "ctrl+v", "alt+BackSpace", "shift+Delete",
             "ctrl+Insert", "shift+Insert", "F6", "shift+F6"]


class EditCommands(e2e.VantorelCase):

    def test_edit_items_are_grey(self):
        self.start_main()
        items = self.menu_items("編集(E)")
        self.assertEqual([i["label"] for i in items], EDIT_ITEMS)
        self.assertEqual([i["label"] for i in items if i["sensitive"]], [],
                         "every Edit item is disabled")

    def test_edit_accelerators_and_pane_keys_do_nothing(self):
        wid = self.start_main()
        self.wait_first_frame()
        for key in DEAD_KEYS:
            self.key(key, wid=wid)
        # Opening a menu round-trips through the program's event loop, so any
        # reaction to the keys above has happened by the time it shows.
        self.assertFalse(any(i["sensitive"] for i in self.menu_items("編集(E)")))
        self.assertTrue(self.app.running())
        self.assertEqual(self.title(wid), "無題 - Vantorel")
        self.assert_no_dialog()
        self.wait_status_text("ﾚﾃﾞｨ")


class StatusBar(e2e.VantorelCase):

    def bottom_rows(self, rows=12):
        img = self.screenshot(self.main)
        return img.crop(0, img.height - rows, img.width, rows)

    def test_status_bar_toggle_hides_and_restores_bar_and_check_mark(self):
        self.start_main()
        self.wait_first_frame()
        self.wait_status_text("ﾚﾃﾞｨ")
        with_bar = self.bottom_rows()
        self.assertEqual(e2e.distinct_colours(with_bar, e2e.is_clear_grey), 0,
                         "the status bar covers the window's bottom rows")

        self.choose("表示(V)", "ｽﾃｰﾀｽ ﾊﾞｰ(S)")
        self.wait_tree(lambda t: self.status_texts(t) is None, what="the status bar to hide")
        e2e.wait_until(lambda: e2e.differing_pixels(self.bottom_rows(), with_bar) > 0,
                       what="the bottom rows to change")
        without = self.bottom_rows()
        grey = sum(1 for p in without.pixels() if e2e.is_clear_grey(*p))
        self.assertGreater(grey, without.width * without.height // 4,
                           "the view reaches down to the bottom edge "
                           f"(picture: {self.keep(without, 'no-bar')})")
        self.assertFalse(self.checked("表示(V)", "ｽﾃｰﾀｽ ﾊﾞｰ(S)"))

        self.choose("表示(V)", "ｽﾃｰﾀｽ ﾊﾞｰ(S)")
        self.wait_status_text("ﾚﾃﾞｨ")
        e2e.wait_until(lambda: e2e.differing_pixels(self.bottom_rows(), with_bar,
                                                    tolerance=8) == 0,
                       what="the bottom rows to look as before")
        self.assertTrue(self.checked("表示(V)", "ｽﾃｰﾀｽ ﾊﾞｰ(S)"))


class LockIndicators(e2e.VantorelCase):

    def toggle(self, lock):
        # Without --clearmodifiers, which would undo a lock key's toggle.
        self.x("xdotool", "key", lock)

    def test_indicators_show_only_while_their_lock_is_on(self):
        self.start_main()
        self.wait_status_text("ﾚﾃﾞｨ")
        # Panes after the message pane: kana, caps, num, scroll. This keyboard has no
        # kana lock, so its pane stays empty.
        self.assertEqual(self.status_texts()[1:], ["", "", "", ""])
        self.toggle("Caps_Lock")
        self.wait_tree(lambda t: self.status_texts(t)[1:] == ["", "CAP", "", ""],
                       what="CAP while caps lock is on")
        self.toggle("Num_Lock")
        self.wait_tree(lambda t: self.status_texts(t)[1:] == ["", "CAP", "NUM", ""],
                       what="CAP and NUM")
        self.toggle("Caps_Lock")
        self.toggle("Num_Lock")
        self.wait_tree(lambda t: self.status_texts(t)[1:] == ["", "", "", ""],
                       what="no indicator once both locks are off")


class MenuPrompts(e2e.VantorelCase):

    PROMPTS = [("フラットシェーディング", "フラットシェーデング"),
               ("グーロシェーディング", "グーロシェーディング"),
               ("フォンシェーディング", "フォンシェーディング")]

    def test_highlighted_view_item_shows_its_prompt(self):
        self.start_main()
        self.wait_status_text("ﾚﾃﾞｨ")
        items = self.open_menu("表示(V)")
        for label, prompt in self.PROMPTS:
            with self.subTest(item=label):
                self.hover(*self.find_item(items, label).centre())
                self.wait_status_text(prompt)
        self.close_menu("表示(V)")
        self.wait_status_text("ﾚﾃﾞｨ")

    def test_highlighted_file_item_shows_its_prompt(self):
        self.start_main()
        items = self.open_menu("ﾌｧｲﾙ(F)")
        self.hover(*self.find_item(items, "名前を付けて保存(A)...").centre())
        self.wait_status_text("作業中のﾌｧｲﾙを新しい名前で保存")
        self.close_menu("ﾌｧｲﾙ(F)")


if __name__ == "__main__":
    e2e.main()
