#!/usr/bin/python3
"""The command line as a Linux user types it: --help, -h and --version answer on
standard output without a display; an unknown switch is reported as typed (cleaned
of invalid UTF-8 and control characters), on standard error and in a message box, or
without a display on standard error alone, and the program ends with status 1."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402

USAGE_FIRST_LINES = ["使い方: Vantorel [ﾌｧｲﾙ]   ﾌｧｲﾙを開いて起動します。",
                     "Usage: Vantorel [FILE]   starts with FILE opened as the document."]
VERSION = f"Vantorel {e2e.VERSION}\n"
NO_DISPLAY_LINES = ["Vantorel: X ﾃﾞｨｽﾌﾟﾚｲがありません (環境変数 DISPLAY が設定されていません)。",
                    "Vantorel の実行には X ﾃﾞｨｽﾌﾟﾚｲが必要です。"
                    "Wayland のﾃﾞｽｸﾄｯﾌﾟでは Xwayland が X ﾃﾞｨｽﾌﾟﾚｲを提供します。"]
UNKNOWN_SWITCH_LINES = ["Vantorel: ｺﾏﾝﾄﾞ ﾗｲﾝのｵﾌﾟｼｮﾝ「--bar」には対応していません。",
                        "ｵﾌﾟｼｮﾝを付けずに起動してください。"]


class WithoutDisplay(unittest.TestCase):
    """Runs the real program with no X display at all."""

    def setUp(self):
        if not (e2e.PROGRAM and os.access(e2e.PROGRAM, os.X_OK)):
            self.skipTest(f"the program is not built (VANTOREL_PROGRAM={e2e.PROGRAM!r})")
        self.home = tempfile.mkdtemp(prefix="vantorel-cli-")
        self.config = os.path.join(self.home, "config")

    def run_program(self, args, stdout=subprocess.PIPE, wayland=None):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY")}
        env.update(HOME=self.home, XDG_CONFIG_HOME=self.config, LANG="C.UTF-8")
        if wayland:
            env["WAYLAND_DISPLAY"] = wayland
        return subprocess.run([e2e.PROGRAM, *args], env=env, stdout=stdout,
                              stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                              timeout=e2e.TIMEOUT)

    def test_information_switches(self):
        usage = "\n".join(USAGE_FIRST_LINES)
        cases = [
            (["--help"], usage),
            (["-h"], usage),
            (["--version"], VERSION),
            (["some-file", "--version"], VERSION),
            (["--version", "-h"], VERSION),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                r = self.run_program(args)
                self.assertEqual(r.returncode, 0, r.stderr.decode())
                self.assertTrue(r.stdout.decode().startswith(expected), r.stdout.decode())
                self.assertEqual(r.stderr, b"", "nothing on standard error")
        self.assertFalse(os.path.exists(self.config), "no settings read or written")

    def test_help_that_cannot_be_written_fails(self):
        with open("/dev/full", "wb") as full:
            r = self.run_program(["--help"], stdout=full)
        self.assertEqual(r.returncode, 1)

    def test_a_normal_start_without_x_display_says_in_japanese_that_it_needs_one(self):
        # On a Wayland desktop without Xwayland only WAYLAND_DISPLAY is set.
        for args, wayland in (([], None), (["a-file"], None), ([], "wayland-0")):
            with self.subTest(args=args, wayland=wayland):
                r = self.run_program(args, wayland=wayland)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stderr.decode().splitlines(), NO_DISPLAY_LINES)

    def test_an_unknown_switch_without_x_display_is_named_as_such(self):
        """The command line is what is wrong first: with no display the user hears of the
        switch, not of the display."""
        for wayland in (None, "wayland-0"):
            with self.subTest(wayland=wayland):
                r = self.run_program(["--bar"], wayland=wayland)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stderr.decode().splitlines(), UNKNOWN_SWITCH_LINES)


class UnknownSwitches(e2e.VantorelCase):

    def test_reported_as_typed(self):
        for typed in ("-foo", "--bar", "--x", "-x"):
            with self.subTest(switch=typed):
                self.start_program([typed])
                quoted = f"「{typed}」"
                box = self.wait_dialog(lambda d: any(quoted in t for t in d.texts()),
                                       what=f"the message naming {quoted}")
                self.assertFalse(any(t and t.endswith(e2e.TITLE_SUFFIX) for t in self.titles()),
                                 "no main window")
                self.press_button(box, "OK")
                self.assertEqual(self.wait_exit(), 1)
                lines = self.app.stderr().splitlines()
                self.assertTrue(any(re.match(r"Vantorel: .*" + re.escape(quoted), line)
                                    for line in lines), lines)

    def test_shown_cleaned_as_file_names_are(self):
        """Bytes that are no UTF-8 and control characters reach neither the toolkit nor
        the terminal: the box and standard error show U+FFFD in their place."""
        self.start_program([os.fsdecode(b"-\xff\x01x\x1b[31m")])
        quoted = "「-\ufffd\ufffdx\ufffd[31m」"
        box = self.wait_dialog(lambda d: any(quoted in t for t in d.texts()),
                               what=f"the message naming {quoted}")
        self.press_button(box, "OK")
        self.assertEqual(self.wait_exit(), 1)
        printed = self.app.stderr()
        self.assertIn("Vantorel: ", printed)
        self.assertIn(quoted, printed)
        self.assertNotIn("\x1b", printed)
        self.assertNotRegex(printed, r"WARNING|CRITICAL", "the toolkit was given valid text")


if __name__ == "__main__":
    e2e.main()
