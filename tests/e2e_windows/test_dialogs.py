#!/usr/bin/python3
"""Modal UI under Wine: the About box, Save As (an empty file and the caption), a document
with a path of 300 characters, and the start-up messages for a missing document and a
driver without an extension."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_e2e as e2e  # noqa: E402

ABOUT = "Vantorelのﾊﾞｰｼﾞｮﾝ情報"
SAVE_AS = "名前を付けて保存"
ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_ABOUT = 57603, 57604, 57664
IDCANCEL, IDYES = 2, 6
FILE_NAME_FIELD = 1148  # the common dialog's file name combo box (cmb13)


class Dialogs(e2e.WineCase):

    def test_about_box_shows_the_template_and_closes_with_ok(self):
        self.start_and_wait()
        self.command(ID_APP_ABOUT)
        about = self.wait_dialog(ABOUT)
        texts = self.dialog_texts(about)
        self.assertIn(e2e.config.ABOUT_VERSION_TEXT, texts)
        self.assertIn("著作権 (C) 2026 quenlith", texts)
        self.assertIn("OK", texts)
        frame = [w for w in self.windows() if w[0] == "VantorelFrame"][0]
        self.assertEqual(frame[1], "disabled", "the owner is disabled while the box is up")
        self.assertTrue(self.app.running())
        self.inspect("click", ABOUT, "OK")
        self.wait_dialog_gone(ABOUT)
        self.assertEqual(self.frame().value("enabled"), ["1"])
        self.assertEqual(self.exit_by_menu(), 0)

    def test_save_as_writes_an_empty_file_and_names_the_window(self):
        self.start_and_wait()
        path = os.path.join(self.session.dir, "kugel.vant")
        self.command(ID_FILE_SAVE_AS)
        self.wait_dialog(SAVE_AS)
        self.inspect("set-text", SAVE_AS, str(FILE_NAME_FIELD), self.session.unix_to_windows(path))
        self.inspect("press", SAVE_AS, "1")
        self.wait_frame("kugel.vant - Vantorel")
        self.assertTrue(os.path.exists(path))
        self.assertEqual(os.path.getsize(path), 0)
        self.assertEqual(sorted(n for n in os.listdir(self.session.dir) if n.startswith("kugel")),
                         ["kugel.vant"], "no extension appended, no other file")
        self.assertEqual(self.exit_by_menu(), 0)

    def long_path(self, name):
        """A path of 300 characters as Windows writes it, in folders that exist and are
        longer than MAX_PATH together; the file's name fills the rest."""
        folder = os.path.join(self.session.dir, "long")
        while len(self.session.unix_to_windows(folder)) < 270:
            folder = os.path.join(folder, "f" * 60)
        os.makedirs(folder, exist_ok=True)
        fill = 300 - len(self.session.unix_to_windows(folder)) - 1 - len(name)
        path = os.path.join(folder, "d" * fill + name)
        self.assertEqual(len(self.session.unix_to_windows(path)), 300)
        return path

    def test_a_300_character_path_opens_at_start_and_saves_in_a_long_folder(self):
        """A folder longer than MAX_PATH: the start file opens, Save asks before emptying it
        and empties it, and Save As still opens its dialog, in a folder of the system's
        choice (Wine 8's file dialogs crash on a folder or a name of MAX_PATH characters or
        more, so Open and Save As of such paths are tested with scripted dialogs, in
        tests/platform/long_paths_windows_test.cpp)."""
        path = self.long_path("erste.vant")
        with open(path, "wb") as f:
            f.write(b"content")
        self.start_program([self.session.unix_to_windows(path)])
        self.wait_frame(os.path.basename(path) + e2e.TITLE_SUFFIX)
        self.command(ID_FILE_SAVE)
        question = self.wait_dialog("Vantorel", what="the question before emptying the file")
        self.assertTrue(any("上書き保存しますか" in t for t in self.dialog_texts(question)))
        self.inspect("press", "Vantorel", str(IDYES))
        e2e.wait_until(lambda: os.path.getsize(path) == 0, what="the file emptied")
        self.command(ID_FILE_SAVE_AS)
        self.wait_dialog(SAVE_AS)
        self.inspect("press", SAVE_AS, str(IDCANCEL))
        self.wait_dialog_gone(SAVE_AS)
        self.assertEqual(self.exit_by_menu(), 0)

    def acknowledge(self, predicate, what):
        """Waits for the program's message box (captioned Vantorel), presses OK."""
        box = self.wait_dialog("Vantorel", what=what)
        texts = self.dialog_texts(box)
        self.assertTrue(any(predicate(t) for t in texts), texts)
        self.inspect("click", "Vantorel", "OK")
        e2e.wait_until(lambda: not self.app.running() or self.try_inspect("dialog", "Vantorel") is None
                       or self.dialog_texts(self.inspect("dialog", "Vantorel")) != texts,
                       what="the message box to close")
        return texts

    def test_missing_document_is_reported_and_the_program_ends(self):
        missing = self.session.unix_to_windows(os.path.join(self.session.dir, "nirgends", "fehlt.vant"))
        self.start_program([missing])
        self.acknowledge(lambda t: "fehlt.vant" in t, "a message naming the file")
        self.assertNotEqual(self.app.wait_exit(e2e.TIMEOUT), 0, "a failed start-up ends with a non-zero status")

    def test_missing_extension_is_named_and_the_start_fails(self):
        self.start_program(env={"MESA_EXTENSION_OVERRIDE": "-GL_ARB_fragment_program"})
        first = self.acknowledge(lambda t: t.startswith("Error"), "the extension message")
        self.assertIn("Error: Not Support GL_ARB_fragment_program", first)
        self.acknowledge(lambda t: "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。" in t, "the failure message")
        self.assertNotEqual(self.app.wait_exit(e2e.TIMEOUT), 0)


if __name__ == "__main__":
    e2e.main()
