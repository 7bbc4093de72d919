#!/usr/bin/python3
"""The X server goes away under the running program."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402


class LostDisplay(e2e.VantorelTestCase):
    """Ends the class's own X server, so it holds this one test only."""

    def test_losing_the_display_ends_with_status_1_and_says_so(self):
        self.start_program()
        self.wait_for_window(re.escape(e2e.UNTITLED_TITLE))
        xvfb = self.session.procs[0]
        xvfb.terminate()
        xvfb.wait(timeout=e2e.TIMEOUT)
        self.assertEqual(self.wait_exit(), 1)
        lines = [line for line in self.app.stderr().splitlines() if line.strip()]
        self.assertEqual(len(lines), 1, lines)
        self.assertEqual(lines[0], f"Vantorel: X ﾃﾞｨｽﾌﾟﾚｲ「{self.session.display}」との接続が切れました。")


if __name__ == "__main__":
    e2e.main()
