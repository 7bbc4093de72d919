#!/usr/bin/python3
"""Saving onto files that fight back: a FIFO where the document was, a FIFO chosen in
Save As, a file with content chosen in Save As."""

import os
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402
from file_dialogs import FileDialogs  # noqa: E402

SAVE_FAILED = "に保存できませんでした。"
REPLACE_QUESTION = "上書き保存しますか?"
# A hang shows as no answer at all; this only bounds how long the test waits for one.
ANSWER_TIMEOUT = 10


class HostileFiles(FileDialogs, e2e.VantorelCase):

    def scratch(self, name):
        return os.path.join(self.session.dir, f"{self._testMethodName}-{name}")

    def box_saying(self, words, path):
        """The message box whose text holds `words` and the path; waits a short while."""
        return self.wait_dialog(
            lambda d: any(words in t and path in t for t in d.texts()),
            what=f"a message box saying {words!r} about {path!r}", timeout=ANSWER_TIMEOUT)

    def assert_refused(self, fifo, title):
        box = self.box_saying(SAVE_FAILED, fifo)
        self.press_button(box, "OK")
        self.wait_tree(lambda t: not self.dialogs(t), what="the message box to close",
                       timeout=ANSWER_TIMEOUT)
        self.assertEqual(self.title(self.main), title)
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode), "the FIFO is left as it was")
        self.assertTrue(self.app.running())

    def test_save_onto_a_fifo_that_replaced_the_document_is_refused_at_once(self):
        path = self.scratch("kugeln")
        open(path, "wb").close()
        self.start_with_file(path)
        os.remove(path)
        os.mkfifo(path)
        self.key("ctrl+s", wid=self.main)
        self.assert_refused(path, os.path.basename(path) + e2e.TITLE_SUFFIX)

    def test_save_as_onto_a_fifo_is_refused_at_once(self):
        fifo = self.scratch("rohr")
        os.mkfifo(fifo)
        self.start_main()
        self.save_as(fifo)
        self.assert_refused(fifo, e2e.UNTITLED_TITLE)

    def test_save_as_over_a_file_with_content_asks_and_enter_keeps_it(self):
        path = self.scratch("behalten")
        with open(path, "wb") as f:
            f.write(b"keep me\n")
        self.start_main()
        self.save_as(path)
        self.box_saying(REPLACE_QUESTION, path)
        box = self.wait_other_window("the message box's window")
        self.key("Return", wid=box)  # No is the default
        self.wait_window_gone(box)
        self.key("Escape", wid=self.wait_chooser())  # No leads back to the dialog
        self.wait_tree(lambda t: not self.dialogs(t), what="the dialogs to close")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"keep me\n")
        self.assertEqual(self.title(self.main), e2e.UNTITLED_TITLE)
        self.assertEqual(len(self.windows()), 1, "one question only, no second one from GTK")

        self.save_as(path)
        self.press_button(self.box_saying(REPLACE_QUESTION, path), "はい(Y)")
        self.wait_for_title(self.main, os.path.basename(path) + e2e.TITLE_SUFFIX)
        self.assertEqual(os.path.getsize(path), 0)
        self.assert_no_dialog()


if __name__ == "__main__":
    e2e.main()
