#!/usr/bin/python3
"""The setup program with its windows under Wine, as a user meets it. While Vantorel runs,
the setup and the uninstaller ask to close it: Cancel ends them with nothing changed, and
Retry, once Vantorel has ended, goes on. The finish page's "run Vantorel" has the desktop's
shell start it, so it runs as the desktop's user and not with the setup's elevation: its
parent is the shell's process (Wine has no elevation, so the parent stands in for it)."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e_windows"))
import wine_e2e as e2e  # noqa: E402

SETUP = os.environ.get("VANTOREL_SETUP", "")
INSTALLED = "C:\\Program Files\\Vantorel\\Vantorel.exe"
SETUP_CAPTION = "Vantorel セットアップ"  # its boxes
PAGES_CAPTION = "Vantorel セットアップ "  # its pages (NSIS's Japanese caption ends in a space)
UNINSTALL_CAPTION = "Vantorel アンインストール"
RUNNING = "Vantorel が実行中です。"
IDOK, IDCANCEL, IDRETRY = 1, 2, 4


class SetupWindows(e2e.WineCase):

    @classmethod
    def setUpClass(cls):
        if not (SETUP and os.path.exists(SETUP)):
            raise e2e.unittest.SkipTest("VANTOREL_SETUP is not built")
        super().setUpClass()

    def setUp(self):
        super().setUp()
        self.runs = []
        self.install_silently()
        self.start_program(program=INSTALLED)
        self.wait_frame()

    def tearDown(self):
        for run in self.runs:
            e2e._kill_group(run)
        # A Vantorel the shell started is no process of the test's: it is asked to end.
        if self.try_inspect("frame"):
            self.try_inspect("command", "57665")
            e2e.wait_until(lambda: self.try_inspect("frame") is None, what="Vantorel to end")
        super().tearDown()

    def folder(self):
        return os.path.join(self.session.prefix, "drive_c", "Program Files", "Vantorel")

    def run_windows_program(self, *command):
        run = e2e._spawn([self.session.wine, *command], env=self.session.env(),
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, start_new_session=True)
        self.runs.append(run)
        return run

    def install_silently(self):
        status = self.run_windows_program(SETUP, "/S").wait(timeout=e2e.TIMEOUT)
        self.assertEqual(status, 0, "the silent install")

    def installation(self):
        """The installed files with their times, and the uninstall entry."""
        folder = self.folder()
        files = {name: os.stat(os.path.join(folder, name)).st_mtime_ns
                 for name in sorted(os.listdir(folder))} if os.path.isdir(folder) else {}
        entry = subprocess.run(
            [self.session.wine, "reg", "query",
             "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vantorel"],
            env=self.session.env(), capture_output=True, timeout=e2e.TIMEOUT).stdout
        return files, entry

    def setup_window(self, caption, text):
        """The texts of the setup's window with that caption once one of them holds `text`."""
        def shown():
            answer = self.try_inspect("--any", "dialog", caption)
            texts = self.dialog_texts(answer) if answer else []
            return texts if any(text in t for t in texts) else None
        return e2e.wait_until(shown, what=f"{caption!r} showing {text!r}")

    def press(self, caption, button):
        self.inspect("--any", "press", caption, str(button))

    def test_while_vantorel_runs_cancel_ends_setup_and_uninstaller_with_nothing_changed(self):
        before = self.installation()
        setup = self.run_windows_program(SETUP)
        self.setup_window(SETUP_CAPTION, RUNNING)
        self.press(SETUP_CAPTION, IDCANCEL)
        self.assertEqual(setup.wait(timeout=e2e.TIMEOUT), 1, "cancelled by the user")
        self.assertEqual(self.installation(), before)

        self.run_windows_program(os.path.join(self.folder(), "Uninstall.exe"))
        self.setup_window(UNINSTALL_CAPTION, RUNNING)
        self.press(UNINSTALL_CAPTION, IDCANCEL)
        e2e.wait_until(lambda: not any(w[2] == UNINSTALL_CAPTION for w in self.any_windows()),
                       what="the uninstaller to end")
        self.assertEqual(self.installation(), before)
        self.assertTrue(self.app.running())
        self.assertEqual(self.exit_by_menu(), 0)

    def any_windows(self):
        answer = self.try_inspect("--any", "windows")
        return answer.rows_of("window") if answer else []

    def test_retry_after_vantorel_ended_installs_and_the_finish_page_starts_it_from_the_shell(self):
        setup = self.run_windows_program(SETUP)
        self.setup_window(SETUP_CAPTION, RUNNING)
        self.assertEqual(self.exit_by_menu(), 0)
        self.press(SETUP_CAPTION, IDRETRY)
        self.setup_window(PAGES_CAPTION, "インストール(&I)")  # the folder page
        self.press(PAGES_CAPTION, IDOK)
        self.setup_window(PAGES_CAPTION, "完了")  # the finish page, "run Vantorel" checked
        self.press(PAGES_CAPTION, IDOK)
        self.assertEqual(setup.wait(timeout=e2e.TIMEOUT), 0)
        self.wait_frame()
        process = self.inspect("process")
        # Windows' shell owns the shell window (Explorer's desktop); Wine's shell, which has
        # none, the desktop window.
        shell = process.value("shell")[0] if process.value("shell") != ["0"] else process.value("desktop")[0]
        self.assertNotEqual(shell, "0", "the desktop has a shell")
        self.assertEqual(process.value("parent"), [shell], "started by the desktop's shell")


if __name__ == "__main__":
    e2e.main()
