#!/usr/bin/python3
"""Every window fits the screen and every box can be answered: on a 320x240 and a
1024x768 screen a message naming a long missing file, a Save question naming a long file
(both names shortened in the middle), the About box and the Open dialog lie wholly on the
screen with their buttons, which the mouse presses; the main window is shrunk to a small
screen and keeps its 640x480 where that fits. On the small screen also under a window
manager (openbox), whose frames count too."""

import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402
from file_dialogs import FileDialogs  # noqa: E402

ABOUT_TITLE = "Vantorelのﾊﾞｰｼﾞｮﾝ情報"
REPLACE_QUESTION = "上書き保存しますか?"
LONGEST_NAME = 255  # bytes in a file name on Linux file systems


class ScreenFit(FileDialogs):
    """The cases, run on the screen of each class below."""

    screen_size = None  # (width, height)
    main_size = None    # the main window's size on that screen

    def assert_on_screen(self, what, box):
        x, y, w, h = box
        width, height = self.screen_size
        self.assertTrue(w > 0 and h > 0 and x >= 0 and y >= 0 and x + w <= width
                        and y + h <= height,
                        f"{what} at {box} lies wholly on the {width}x{height} screen")

    def outer(self, wid):
        """(x, y, width, height) of a window with the window manager's frame around it."""
        x, y, w, h = self.geometry(wid)
        out = self.x("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False).decode()
        m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", out)
        if not m:
            return x, y, w, h
        left, right, top, bottom = map(int, m.groups())
        return x - left, y - top, w + left + right, h + top + bottom

    def assert_box_fits(self, box, wid, buttons):
        self.assert_on_screen("the box", self.outer(wid))
        for label in buttons:
            button = box.find(role="push button", name=label)
            self.assertIsNotNone(button, f"the box has {label!r}")
            self.assert_on_screen(f"the button {label!r}", button.extents)

    def long_path(self, name_length, content):
        folder = os.path.join(self.session.dir, self._testMethodName)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "x" * name_length)
        if content is not None:
            with open(path, "wb") as f:
                f.write(content)
        return path

    def test_a_missing_file_with_a_long_name_is_reported_in_a_box_on_the_screen(self):
        path = self.long_path(200, None)
        self.start_program([path])
        box = self.wait_dialog(lambda d: any(e2e.shown(path) in t for t in d.texts()),
                               what="the message naming the missing file")
        self.assert_box_fits(box, self.wait_for_window("^Vantorel$"), ["OK"])
        self.press_button(box, "OK")
        self.assertNotEqual(self.wait_exit(), 0)

    def test_the_save_question_about_a_longest_name_fits_and_no_answers_it(self):
        path = self.long_path(LONGEST_NAME, b"keep me\n")
        self.start_with_file(path)
        self.key("ctrl+s", wid=self.main)
        box = self.wait_dialog(
            lambda d: any(REPLACE_QUESTION in t and e2e.shown(path) in t for t in d.texts()),
            what="the question naming the file")
        self.assert_box_fits(box, self.wait_other_window("the question's window"),
                             ["はい(Y)", "いいえ(N)"])
        self.press_button(box, "いいえ(N)")
        self.wait_tree(lambda t: not self.dialogs(t), what="the question to close")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"keep me\n", "No keeps the file")

    def test_the_main_window_and_the_about_box_fit_and_ok_ends_the_box(self):
        self.start_main()
        outer = self.outer(self.main)
        self.assertEqual(outer[2:], self.main_size)
        self.assert_on_screen("the main window", outer)
        self.choose("ﾍﾙﾌﾟ(H)", "Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)...")
        box = self.wait_dialog(lambda d: d.name == ABOUT_TITLE, what="the About box")
        wid = self.wait_for_window(ABOUT_TITLE)
        self.assert_box_fits(box, wid, ["OK"])
        self.press_button(box, "OK")
        self.wait_window_gone(wid)
        self.assertTrue(self.app.running())

    def test_the_open_dialog_fits_and_cancel_ends_it(self):
        self.start_main()
        self.key("ctrl+o", wid=self.main)
        wid = self.wait_chooser()
        dialog = self.wait_dialog(lambda d: d.find(role="push button", name="開く(O)"),
                                  what="the Open dialog's buttons")
        self.assert_box_fits(dialog, wid, ["キャンセル", "開く(O)"])
        self.press_button(dialog, "キャンセル")
        self.wait_window_gone(wid)
        self.assertTrue(self.app.running())


class SmallScreen(ScreenFit, e2e.VantorelCase):
    screen = "320x240x24"
    screen_size = (320, 240)
    main_size = (320, 240)  # shrunk from 640x480 to the screen


class OfficeScreen(ScreenFit, e2e.VantorelCase):
    screen = "1024x768x24"
    screen_size = (1024, 768)
    main_size = (640, 480)  # the request, which this screen holds


class LongQuestionFromTheKeyboard(e2e.VantorelCase):
    """On the small screen the Save question about a longest name scrolls. Tab reaches its
    text, which a screen reader sees focused with its caret; the arrow and page keys move
    the caret and the text follows it to the last line; the keys that answer the box do
    what they do with the buttons focused."""

    screen = "320x240x24"

    def ask(self, content=b"keep me\n"):
        """Starts on a file with the longest name, asks to save it, focuses the question."""
        folder = os.path.join(self.session.dir, self._testMethodName)
        os.makedirs(folder, exist_ok=True)
        self.path = os.path.join(folder, "x" * LONGEST_NAME)
        with open(self.path, "wb") as f:
            f.write(content)
        self.start_with_file(self.path)
        self.key("ctrl+s", wid=self.main)
        self.wait_dialog(lambda d: self.text(d) is not None, what="the question")
        self.focus(self.wait_other_window("the question's window"))

    @staticmethod
    def text(box):
        return box.find(role="label", pred=lambda n: REPLACE_QUESTION in (n.text or ""))

    def wait_text(self, pred, what):
        """The question's text and its scroller once pred(text, scroller) holds."""
        def look(tree):
            for box in self.dialogs(tree):
                text, pane = self.text(box), box.find(role="scroll pane")
                if text and pane and pred(text, pane):
                    return text, pane
            return None
        return self.wait_tree(look, what=what)

    def content(self):
        with open(self.path, "rb") as f:
            return f.read()

    def test_tab_reaches_the_text_and_the_keys_scroll_it_to_its_last_line(self):
        self.ask()
        self.key("Tab")
        text, pane = self.wait_text(lambda t, p: t.focused, "the text focused")
        length = len(text.text)

        def top(n):
            return n.extents[1]

        def bottom(n):
            return n.extents[1] + n.extents[3]

        def at_start(t, p, _):
            return t.caret == 0 and top(t) == top(p)

        def at_end(t, p, _):
            return t.caret == length and bottom(t) <= bottom(p)

        self.assertTrue(at_start(text, pane, None), "the text is read from its start")
        self.assertGreater(bottom(text), bottom(pane), "the text is longer than its scroller")
        steps = [
            ("Up", "the caret kept at the start", at_start),
            ("Page_Down", "a page down, the text following",
             lambda t, p, before: t.caret > before.caret and top(t) < top(p)),
            ("Down", "a line down", lambda t, p, before: t.caret > before.caret),
            ("ctrl+End", "the caret at the end, the last line in view", at_end),
            ("Down", "the caret kept at the end", at_end),
            ("Page_Up", "a page up", lambda t, p, before: 0 < t.caret < before.caret),
            ("Up", "a line up", lambda t, p, before: t.caret < before.caret),
            ("ctrl+Home", "the caret at the start again", at_start),
        ]
        for key, what, reached in steps:
            before = text
            self.x("xdotool", "key", key)
            text, _ = self.wait_text(lambda t, p: t.focused and reached(t, p, before),
                                     f"{key}: {what}")
        self.assertTrue(self.dialogs(), "the keys on the text leave the question open")
        self.assertEqual(self.content(), b"keep me\n")

    def test_with_the_text_focused_the_answer_keys_do_what_they_do(self):
        kept, replaced = b"keep me\n", b""  # the document is empty
        cases = [("Escape", None),     # a Yes/No question has no cancel: nothing happens
                 ("Return", kept),     # the default button, いいえ
                 ("n", kept),
                 ("y", replaced)]
        for key, content in cases:
            with self.subTest(key=key):
                self.ask(kept)
                self.key("Tab")
                self.wait_text(lambda t, p: t.focused, "the text focused")
                self.x("xdotool", "key", key)  # the bare key, no modifier
                if content is None:
                    # Keys after it still reach the question's text.
                    self.x("xdotool", "key", "Page_Down")
                    self.wait_text(lambda t, p: t.focused and t.caret > 0,
                                   "the question still open")
                    self.x("xdotool", "key", "n")
                e2e.wait_until(lambda: not self.dialogs(), what=f"{key!r} to answer")
                self.assertEqual(self.content(), kept if content is None else content)
                self.app.kill()


class SmallScreenWithWindowManager(SmallScreen):
    """The same under openbox: frames, and a box shown before the main window (the missing
    file) has no frame of its owner to go by."""

    @classmethod
    def setUpClass(cls):
        if not shutil.which("openbox"):
            raise unittest.SkipTest("openbox is not installed (see scripts/deps.sh)")
        super().setUpClass()
        cls.session.procs.append(subprocess.Popen(
            ["openbox"], env=cls.session.env(), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True))
        e2e.wait_until(lambda: "window id" in cls.session._root_prop("_NET_SUPPORTING_WM_CHECK"),
                       what="the window manager")

    # A window manager puts each top-level window into a frame of its own: the program's
    # top-level windows are the ones it manages.
    def _is_toplevel(self, wid):
        return "window state" in self.x("xprop", "-id", str(wid), "WM_STATE",
                                         check=False).decode()


if __name__ == "__main__":
    e2e.main()
