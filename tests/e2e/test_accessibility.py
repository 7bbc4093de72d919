#!/usr/bin/python3
"""What a screen reader is told through AT-SPI: the roles, names, checks and key bindings
of the menu items, the view's name and description as the shading changes, the About
box and a message box as dialog and alert, and the names of the lock panes."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402
from file_dialogs import FileDialogs  # noqa: E402

PLAIN, CHECK, RADIO = "menu item", "check menu item", "radio menu item"

# Per menu: (role, label, checked at start, key binding). A key binding is AT-SPI's
# "mnemonic;path from the menu bar;accelerator", None where the item has none.
MENUS = {
    "ﾌｧｲﾙ(F)": [
        (PLAIN, "新規作成(N)", False, "n;<Alt>f:n;<Primary>n"),
        (PLAIN, "開く(O)...", False, "o;<Alt>f:o;<Primary>o"),
        (PLAIN, "上書き保存(S)", False, "s;<Alt>f:s;<Primary>s"),
        (PLAIN, "名前を付けて保存(A)...", False, "a;<Alt>f:a;"),
        (PLAIN, "ｱﾌﾟﾘｹｰｼｮﾝの終了(X)", False, "x;<Alt>f:x;"),
    ],
    "編集(E)": [
        (PLAIN, "元に戻す(U)", False, "u;<Alt>e:u;<Primary>z"),
        (PLAIN, "切り取り(T)", False, "t;<Alt>e:t;<Primary>x"),
        (PLAIN, "ｺﾋﾟｰ(C)", False, "c;<Alt>e:c;<Primary>c"),
        (PLAIN, "貼り付け(P)", False, "p;<Alt>e:p;<Primary>v"),
    ],
    "表示(V)": [
        (RADIO, "フラットシェーディング", False, None),
        (RADIO, "グーロシェーディング", False, None),
        (RADIO, "フォンシェーディング", True, None),
        (CHECK, "ｽﾃｰﾀｽ ﾊﾞｰ(S)", True, "s;<Alt>v:s;"),
    ],
    "ﾍﾙﾌﾟ(H)": [
        (PLAIN, "Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)...", False, "a;<Alt>h:a;"),
    ],
}
SHADINGS = ["フラットシェーディング", "グーロシェーディング", "フォンシェーディング"]


class Menus(e2e.VantorelCase):

    def read_menu(self, menu):
        items = [i for i in self.open_menu(menu) if i.role != "separator"]
        self.close_menu(menu)
        return items

    def test_every_item_tells_its_role_check_and_keys(self):
        self.start_main()
        self.wait_first_frame()
        for menu, expected in MENUS.items():
            with self.subTest(menu=menu):
                items = self.read_menu(menu)
                self.assertEqual(
                    [(i.role, e2e.label_text(i.name), i.checked, i.key_binding) for i in items],
                    expected)
                plain = [i for i in items if i.role == PLAIN]
                self.assertFalse(any("checkable" in i.states or i.checked for i in plain),
                                 "plain commands are never checkable")
        greyed = [e2e.label_text(i.name) for i in self.read_menu("編集(E)") if not i.sensitive]
        self.assertEqual(greyed, [row[1] for row in MENUS["編集(E)"]])

    def test_shading_items_are_one_group_with_the_current_one_checked(self):
        self.start_main()
        self.wait_first_frame()
        for shading in SHADINGS:
            with self.subTest(shading=shading):
                self.choose("表示(V)", shading)
                radios = [i for i in self.read_menu("表示(V)") if i.role == RADIO]
                self.assertEqual([i.name for i in radios if i.checked], [shading])
                for item in radios:
                    self.assertEqual(item.group, SHADINGS, f"the group of {item.name}")


class ClosedMenus(e2e.VantorelCase):
    """What a tool reads from the tree while no menu has been opened: every item's state,
    from the start and after changes made without opening the menu again."""

    def states(self, menu, tree=None):
        """(label, checked, sensitive) of the menu's items, the menu left closed."""
        items = self.closed_menu_items(menu, tree)
        self.assertFalse(any(i.showing for i in items), f"{menu} is closed")
        return [(e2e.label_text(i.name), i.checked, i.sensitive) for i in items]

    def wait_states(self, menu, expected, what):
        return self.wait_tree(lambda t: self.states(menu, t) == expected,
                              what=f"{what}; {menu} reads {self.states(menu)!r}")

    def test_every_item_has_its_state_before_any_menu_opens(self):
        self.start_main()
        self.wait_first_frame()
        for menu, rows in MENUS.items():
            with self.subTest(menu=menu):
                greyed = menu == "編集(E)"
                self.assertEqual(self.states(menu),
                                 [(label, checked, not greyed) for _, label, checked, _ in rows])

    def test_states_follow_a_command_and_the_keyboard_with_the_menu_closed(self):
        self.start_main()
        self.wait_first_frame()
        labels = [label for _, label, _, _ in MENUS["表示(V)"]]
        gouraud, bar = labels[1], labels[3]

        def view(*checked):
            return [(label, label in checked, True) for label in labels]

        # Chosen through its accessible action, as a screen reader's command does: the
        # menu never opens.
        self.do_action(RADIO, gouraud)
        self.wait_states("表示(V)", view(gouraud, bar), "Gouraud checked")
        # From the keyboard: Alt+V opens the menu, S chooses the status bar and closes it.
        self.key_opening_menu("alt+v", wid=self.main)
        self.wait_tree(lambda t: all(i.showing for i in self.closed_menu_items("表示(V)", t)),
                       what="the View menu open")
        self.key("s")
        self.wait_tree(lambda t: self.status_texts(t) is None, what="the status bar hidden")
        self.wait_states("表示(V)", view(gouraud), "the status bar unchecked")


class View(e2e.VantorelCase):

    def view(self, tree=None):
        frame = self.frame(tree)
        return frame.find(role="drawing area") if frame else None

    def wait_view_named(self, name):
        return self.wait_tree(lambda t: (v := self.view(t)) is not None and v.name == name and v,
                              what=f"the view named {name!r}; it is {self.view()!r}")

    def test_name_and_description_follow_the_shading_mode(self):
        self.start_main()
        self.wait_first_frame()
        view = self.wait_view_named("3D ビュー (フォンシェーディング)")
        self.assertIn("focusable", view.states)
        for shading in ("グーロシェーディング", "フラットシェーディング", "フォンシェーディング"):
            with self.subTest(shading=shading):
                self.choose("表示(V)", shading)
                view = self.wait_view_named(f"3D ビュー ({shading})")
                self.assertIn("青い大きな球と赤い小さな球", view.description)
                self.assertIn("周りを回る光源", view.description)
                self.assertIn(f"{shading}:", view.description)


class Dialogs(FileDialogs, e2e.VantorelCase):

    def default_buttons(self, dialog):
        return [e2e.label_text(b.name) for b in dialog.find_all(role="push button")
                if "is-default" in b.states]

    def test_about_box_is_a_dialog_with_its_default_button(self):
        self.start_main()
        self.choose("ﾍﾙﾌﾟ(H)", "Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)...")
        box = self.wait_dialog(lambda d: d.name == "Vantorelのﾊﾞｰｼﾞｮﾝ情報", what="the About box")
        self.assertEqual(box.role, "dialog")
        self.assertIn("modal", box.states)
        self.assertIn(e2e.ABOUT_VERSION_TEXT, box.texts())
        self.assertEqual(self.default_buttons(box), ["OK"])

    def test_message_box_is_an_alert_with_its_text_and_default_button(self):
        path = os.path.join(self.session.dir, "kugeln")
        with open(path, "wb") as f:
            f.write(b"inhalt\n")
        self.start_main()
        self.save_as(path)
        box = self.wait_dialog(lambda d: d.role == "alert", what="the question as an alert")
        self.assertEqual(box.name, "Vantorel")
        self.assertTrue(any(path in t and "上書き保存しますか?" in t for t in box.texts()),
                        f"the question is readable: {box.texts()!r}")
        self.assertEqual(self.default_buttons(box), ["いいえ(N)"])


class LockPanes(e2e.VantorelCase):

    def test_each_lock_pane_names_its_lock_and_whether_it_is_on(self):
        self.start_main()
        self.wait_status_text("ﾚﾃﾞｨ")
        off = ["カナ ロック: オフ", "Caps Lock: オフ", "Num Lock: オフ", "Scroll Lock: オフ"]
        self.assertEqual(self.status_pane_names()[1:], off)
        self.x("xdotool", "key", "Caps_Lock")
        self.wait_tree(lambda t: self.status_pane_names(t)[1:] ==
                       [off[0], "Caps Lock: オン", off[2], off[3]],
                       what="the caps pane named on")
        self.assertEqual(self.status_texts()[1:], ["", "CAP", "", ""])
        self.x("xdotool", "key", "Caps_Lock")
        self.wait_tree(lambda t: self.status_pane_names(t)[1:] == off,
                       what="every lock pane named off again")


if __name__ == "__main__":
    e2e.main()
