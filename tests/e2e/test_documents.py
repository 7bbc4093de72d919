#!/usr/bin/python3
"""File commands: Save As, New, Open and Exit on the empty document."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402
from file_dialogs import FileDialogs  # noqa: E402


class DocumentCommands(FileDialogs, e2e.VantorelCase):

    def test_save_as_creates_an_empty_file_and_names_the_window(self):
        self.start_main()
        path = os.path.join(self.app.dir, "kugeln")
        self.save_as(path)
        self.wait_for_title(self.main, "kugeln - Vantorel")
        self.assertTrue(os.path.isfile(path), f"{path} was written")
        self.assertEqual(os.path.getsize(path), 0)
        self.assertEqual(sorted(os.listdir(self.app.dir)),
                         sorted(["kugeln", "home", "config", "stdout.log", "stderr.log"]),
                         "no extension appended, no other file written")
        self.assert_no_dialog()

    def test_new_resets_the_title_without_asking(self):
        self.start_main()
        path = os.path.join(self.app.dir, "erste")
        self.save_as(path)
        self.wait_for_title(self.main, "erste - Vantorel")
        self.choose("ﾌｧｲﾙ(F)", "新規作成(N)")
        self.wait_for_title(self.main, "無題 - Vantorel")
        self.assert_no_dialog()
        self.assertEqual(os.path.getsize(path), 0, "New leaves the saved file alone")

    def test_open_takes_any_file_reads_nothing_and_does_not_ask(self):
        path = os.path.join(self.session.dir, "irgendwas.txt")
        with open(path, "wb") as f:
            f.write(b"not a Vantorel document\n")
        self.start_main()
        self.open_file(path)
        self.wait_for_title(self.main, "irgendwas.txt - Vantorel")
        self.assert_no_dialog()
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"not a Vantorel document\n")
        self.assertTrue(self.app.running())

    def test_exit_command_ends_with_status_0_without_asking(self):
        self.start_main()
        self.save_as(os.path.join(self.app.dir, "weg"))
        self.wait_for_title(self.main, "weg - Vantorel")
        self.choose("ﾌｧｲﾙ(F)", "ｱﾌﾟﾘｹｰｼｮﾝの終了(X)")
        self.assertEqual(self.wait_exit(), 0, self.app.stderr())

    def test_close_box_after_new_does_not_ask(self):
        self.start_main()
        self.choose("ﾌｧｲﾙ(F)", "新規作成(N)")
        self.wait_for_title(self.main, "無題 - Vantorel")
        self.close_window(self.main)
        self.assertEqual(self.wait_exit(), 0, self.app.stderr())


if __name__ == "__main__":
    e2e.main()
