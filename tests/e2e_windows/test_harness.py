#!/usr/bin/python3
"""The Wine harness itself: a session whose start fails ends what it had started."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_e2e as e2e  # noqa: E402


def children():
    listed = subprocess.run(["pgrep", "-P", str(os.getpid())], capture_output=True, text=True)
    return listed.stdout.split()


class Harness(unittest.TestCase):

    def test_a_session_whose_wine_set_up_fails_leaves_no_process(self):
        for tool in ("Xvfb", "openbox", "pgrep"):
            if not shutil.which(tool):
                raise unittest.SkipTest(f"{tool} is not installed")
        with tempfile.NamedTemporaryFile() as blocker:
            root = e2e.WINE_ROOT
            e2e.WINE_ROOT = os.path.join(blocker.name, "wine")  # below a file: cannot be made
            try:
                with self.assertRaises(e2e.HarnessError):
                    e2e.WineSession()
            finally:
                e2e.WINE_ROOT = root
        self.assertEqual(children(), [], "Xvfb and openbox were ended")


if __name__ == "__main__":
    e2e.main()
