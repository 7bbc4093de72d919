#!/usr/bin/python3
"""Start-up without arguments, the end through the close box, and what a start does to
the user's settings file."""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402


class StartWithoutArguments(e2e.VantorelCase):

    def test_one_untitled_window_of_640_by_480(self):
        wid = self.start_main()
        self.assertEqual(self.windows(), [wid], "exactly one top-level window is mapped")
        self.assertEqual(self.title(wid), "無題 - Vantorel")
        _, _, width, height = self.geometry(wid)
        self.assertEqual((width, height), (640, 480))

    def test_menus_check_mark_and_ready_text(self):
        self.start_main()
        self.assertEqual(self.top_menus(), ["ﾌｧｲﾙ(F)", "編集(E)", "表示(V)", "ﾍﾙﾌﾟ(H)"])
        view = self.menu_items("表示(V)")
        self.assertEqual([i["label"] for i in view],
                         ["フラットシェーディング", "グーロシェーディング", "フォンシェーディング",
                          "ｽﾃｰﾀｽ ﾊﾞｰ(S)"])
        marks = {i["label"]: i["checked"] for i in view}
        self.assertEqual(marks, {"フラットシェーディング": False, "グーロシェーディング": False,
                                 "フォンシェーディング": True, "ｽﾃｰﾀｽ ﾊﾞｰ(S)": True})
        self.wait_status_text("ﾚﾃﾞｨ")
        bar = self.status_bar()
        self.assertIsNotNone(bar, "the frame has a status bar")
        frame_y = self.geometry(self.main)[1]
        x, y, w, h = bar.extents
        self.assertGreater(y, frame_y + 400, "the status bar sits at the bottom")
        self.assertGreaterEqual(y + h, frame_y + 480 - 12, "the status bar sits at the bottom")

    def test_file_and_help_menus(self):
        self.start_main()
        self.assertEqual([i["label"] for i in self.menu_items("ﾌｧｲﾙ(F)")],
                         ["新規作成(N)", "開く(O)...", "上書き保存(S)", "名前を付けて保存(A)...",
                          "ｱﾌﾟﾘｹｰｼｮﾝの終了(X)"])
        self.assertEqual([i["label"] for i in self.menu_items("ﾍﾙﾌﾟ(H)")],
                         ["Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)..."])


class CloseBox(e2e.VantorelCase):

    def test_close_box_ends_with_status_0_and_settings_group_without_values(self):
        wid = self.start_main()
        self.wait_first_frame()
        self.close_window(wid)
        self.assertEqual(self.wait_exit(), 0, self.app.stderr())
        path = self.app.settings_path
        self.assertTrue(os.path.isfile(path), f"{path} exists after one run")
        with open(path, encoding="utf-8") as f:
            lines = [ln.strip() for ln in f]
        content = [ln for ln in lines if ln and not ln.startswith(("#", ";"))]
        self.assertEqual(content, ["[Settings]"], f"settings file holds: {lines!r}")

    def test_second_run_keeps_the_settings_file_as_it_was(self):
        wid = self.start_main()
        self.close_window(wid)
        self.assertEqual(self.wait_exit(), 0)
        with open(self.app.settings_path, "rb") as f:
            first = f.read()
        config = self.app.config_home
        self.start_program(env={"XDG_CONFIG_HOME": config})
        wid = self.wait_for_window("無題 - Vantorel")
        self.close_window(wid)
        self.assertEqual(self.wait_exit(), 0)
        with open(os.path.join(config, "quenlith", "Vantorel.conf"), "rb") as f:
            self.assertEqual(f.read(), first)


class UsersSettingsFile(e2e.VantorelCase):

    def test_a_start_keeps_the_users_lines_and_removes_a_killed_writes_leftover(self):
        config = tempfile.mkdtemp(prefix="vantorel-settings-")
        self.addCleanup(shutil.rmtree, config, True)
        folder = os.path.join(config, "quenlith")
        os.makedirs(folder)
        mine = b"# my notes\r\n[Other]\r\nx=1\r\n# about y\r\ny=2\r\n# end of file"
        hour_ago = time.time() - 3600
        files = {"Vantorel.conf": (mine, None),
                 ".Vantorel.conf.tmp-Ab12Cd": (b"[Settings]\n", hour_ago),  # a killed write's
                 ".Vantorel.conf.tmp-Xy34Zw": (b"[Settings]\n", None),  # a write under way
                 "Vantorel.conf.bak": (b"mine\n", hour_ago),
                 "Vantorel.conf.old123": (b"mine too\n", hour_ago)}
        for name, (content, when) in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
            if when:
                os.utime(os.path.join(folder, name), (when, when))
        self.start_program(env={"XDG_CONFIG_HOME": config})
        self.close_window(self.wait_for_window("無題 - Vantorel"))
        self.assertEqual(self.wait_exit(), 0, self.app.stderr())
        with open(os.path.join(folder, "Vantorel.conf"), "rb") as f:
            self.assertEqual(f.read(), mine + b"\r\n[Settings]\r\n")
        self.assertEqual(sorted(os.listdir(folder)),
                         [".Vantorel.conf.tmp-Xy34Zw", "Vantorel.conf", "Vantorel.conf.bak",
                          "Vantorel.conf.old123"])


if __name__ == "__main__":
    e2e.main()
