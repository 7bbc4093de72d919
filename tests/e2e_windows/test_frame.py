#!/usr/bin/python3
"""The main frame under Wine: title, outer size, menus with their texts and check
marks, the status bar's panes, and exit status 0 through File > Exit."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_e2e as e2e  # noqa: E402

MENU = [
    ("ﾌｧｲﾙ(&F)", ["新規作成(&N)\\tCtrl+N", "開く(&O)...\\tCtrl+O", "上書き保存(&S)\\tCtrl+S",
                  "名前を付けて保存(&A)...", None, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"]),
    ("編集(&E)", ["元に戻す(&U)\\tCtrl+Z", None, "切り取り(&T)\\tCtrl+X", "ｺﾋﾟｰ(&C)\\tCtrl+C",
                "貼り付け(&P)\\tCtrl+V"]),
    ("表示(&V)", ["フラットシェーディング", "グーロシェーディング", "フォンシェーディング", None,
                "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"]),
    ("ﾍﾙﾌﾟ(&H)", ["Vantorel のﾊﾞｰｼﾞｮﾝ情報(&A)..."]),
]
ID_VIEW_FLAT, ID_VIEW_PHONG, ID_VIEW_STATUS_BAR = 32771, 32773, 59393


def menu_tree(answer):
    """[(popup text, [item text or None for a separator])] and {id: state}."""
    tree, states = [], {}
    for row in answer.rows:
        if row[0] == "popup":
            tree.append((row[2], []))
        elif row[0] == "separator":
            tree[-1][1].append(None)
        elif row[0] == "item":
            tree[-1][1].append(row[3])
            states[int(row[1])] = row[2]
    return tree, states


class Frame(e2e.WineCase):

    def test_title_size_menus_and_status_bar(self):
        self.start_and_wait()
        frame = self.frame()
        self.assertEqual(frame.value("title"), [e2e.UNTITLED_TITLE])
        self.assertEqual(frame.value("outer"), ["640", "480"], "outer size, frame included")
        tree, states = menu_tree(self.inspect("menu"))
        self.assertEqual(tree, MENU)
        self.assertTrue(states[ID_VIEW_PHONG].startswith("checked"))
        self.assertTrue(states[ID_VIEW_FLAT].startswith("unchecked"))
        status = self.inspect("status")
        self.assertEqual(status.value("visible"), ["1"])
        parts = [row[1] for row in status.rows_of("part")]
        self.assertEqual(parts[0], "ﾚﾃﾞｨ", "the idle message in the first pane")
        self.assertEqual(len(parts), 5, "message, kana, caps, num and scroll panes")

    def test_view_check_marks_follow_the_shading_and_status_bar(self):
        self.start_and_wait()
        self.command(ID_VIEW_FLAT)
        self.keys("alt+v")  # opening the popup lets the program set its marks
        _, states = menu_tree(self.inspect("menu"))
        self.keys("Escape", "Escape")
        self.assertTrue(states[ID_VIEW_FLAT].startswith("checked"), states)
        self.assertTrue(states[ID_VIEW_PHONG].startswith("unchecked"), states)
        self.assertTrue(states[ID_VIEW_STATUS_BAR].startswith("checked"), states)
        self.command(ID_VIEW_STATUS_BAR)
        e2e.wait_until(lambda: self.inspect("status").value("visible") == ["0"],
                       what="the status bar to hide")

    def test_caps_lock_shows_in_its_pane(self):
        self.start_and_wait()
        self.keys("Caps_Lock")
        e2e.wait_until(lambda: "CAP" in [row[1] for row in self.inspect("status").rows_of("part")],
                       what="the caps indicator")
        self.keys("Caps_Lock")

    def test_the_view_draws_the_spheres_into_its_x_window(self):
        """The view's picture as the program drew it. Wine keeps a GL child window in an
        X window of its own, off screen, and copies it onto the screen after each swap
        (e2e_windows.screen looks there): the grey background and both spheres."""
        self.start_and_wait()
        width, height = (int(n) for n in self.frame().value("client"))

        def drawn():
            for window, size in e2e.offscreen_gl_windows(self.session.env()):
                if size[0] == width and 0 < size[1] < height:
                    if e2e.shows_the_view(e2e.x_picture(self.session.env(), window)):
                        return True
            return None
        e2e.wait_until(drawn, what="the grey background and both spheres in the view's X window")

    def test_exit_command_ends_with_status_0(self):
        self.start_and_wait()
        self.assertEqual(self.exit_by_menu(), 0)


if __name__ == "__main__":
    e2e.main()
