#!/usr/bin/python3
"""Start-ups that fail: a missing document (also with a very long name), a driver without
an extension, an X server without GLX."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402


class FailedStartCase(e2e.VantorelCase):
    """What a failed start-up shows: message boxes, no main window, a failed exit."""

    def main_windows(self):
        return [t for t in self.titles() if t and t.endswith(e2e.TITLE_SUFFIX)]

    def acknowledge(self, text_pred, what):
        """Waits for one message box, checks it, presses OK; returns its texts."""
        box = self.wait_dialog(lambda d: any(text_pred(t) for t in d.texts()), what=what)
        self.assertEqual(self.main_windows(), [], "no main window while the message shows")
        self.assertEqual(len(self.dialogs()), 1, f"one message box: {self.dialog_texts()!r}")
        texts = [t for t in box.texts() if t != box.name]
        # GTK names a message dialog by its kind; the caption is the X title.
        self.assertIn("Vantorel", self.titles(), "the caption is the application title")
        self.press_button(box, "OK")
        e2e.wait_until(lambda: not self.app.running() or not any(
            d.texts() == box.texts() for d in self.dialogs()), what="the message box to close")
        return texts

    def wait_failed_exit(self):
        status = self.wait_exit()
        self.assertNotEqual(status, 0, "a failed start-up ends with a non-zero status")


class FailedStart(FailedStartCase):

    def test_missing_document_is_reported_and_the_program_ends(self):
        missing = os.path.join(self.session.dir, "nirgends", "fehlt.vant")
        self.start_program([missing])
        texts = self.acknowledge(lambda t: "fehlt.vant" in t, "a message naming the file")
        self.assertTrue(any("fehlt.vant" in t for t in texts), texts)
        self.wait_failed_exit()

    def test_a_missing_document_with_a_name_of_any_length_is_reported_with_its_start_and_end(self):
        """The box names a 100,000-character path by its start and the file's own name (it
        shows as soon as for a short name); standard error names it whole."""
        missing = os.path.join(self.session.dir, "d" * 100000, "fehlt.vant")
        self.start_program([missing])
        texts = self.acknowledge(lambda t: e2e.shown(missing) in t, "a message naming the file")
        self.assertTrue(all(len(t) < 1000 for t in texts), [len(t) for t in texts])
        self.wait_failed_exit()
        self.assertIn(f"「{missing}」", self.app.stderr())

    def test_without_fragment_program(self):
        self.start_program(env={"MESA_EXTENSION_OVERRIDE": "-GL_ARB_fragment_program"})
        first = self.acknowledge(lambda t: t.startswith("Error"), "the extension message")
        self.assertIn("Error: Not Support GL_ARB_fragment_program", first)
        self.assertNotIn("Error: Not Support GL_ARB_multitexture", first)
        second = self.acknowledge(lambda t: "空のﾄﾞｷｭﾒﾝﾄ" in t, "the failure message")
        self.assertIn("空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。", second)
        self.wait_failed_exit()

    def test_without_both_extensions_only_multitexture_is_named(self):
        self.start_program(env={
            "MESA_EXTENSION_OVERRIDE": "-GL_ARB_multitexture -GL_ARB_fragment_program"})
        first = self.acknowledge(lambda t: t.startswith("Error"), "the extension message")
        self.assertIn("Error: Not Support GL_ARB_multitexture", first)
        self.assertFalse(any("fragment_program" in t for t in first), first)
        second = self.acknowledge(lambda t: "空のﾄﾞｷｭﾒﾝﾄ" in t, "the failure message")
        self.assertIn("空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。", second)
        self.assertFalse(any(re.search("fragment_program", t) for d in self.dialogs()
                             for t in d.texts()), "no second extension message")
        self.wait_failed_exit()


class StartOnAServerWithoutGlx(FailedStartCase):
    """No GLX means no pixel format: the view names that, not a missing extension."""

    xvfb_options = ("-extension", "GLX")

    def test_the_pixel_format_failure_is_named_and_the_program_ends(self):
        self.start_program()
        first = self.acknowledge(lambda t: "OpenGL" in t or t.startswith("Error"),
                                 "the pixel format message")
        self.assertIn("OpenGL のﾋﾟｸｾﾙ ﾌｫｰﾏｯﾄの設定に失敗しました。", first)
        self.assertFalse(any(t.startswith("Error") for t in first), first)
        second = self.acknowledge(lambda t: "空のﾄﾞｷｭﾒﾝﾄ" in t, "the failure message")
        self.assertIn("空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。", second)
        self.wait_failed_exit()


if __name__ == "__main__":
    e2e.main()
