"""The base test case (one private session per class, one program per test) and the
entry point of every test module."""

import os
import subprocess
import sys
import unittest

from .atspi_view import AccessibleView
from .config import PROGRAM, TIMEOUT
from .program import Program
from .session import Session
from .x_facts import XFacts


class VantorelTestCase(XFacts, AccessibleView, unittest.TestCase):
    """Base class: one private session per class, one program per test."""

    program_path = PROGRAM
    needs_program = True
    needs_atspi = False
    xvfb_options = ()  # extra Xvfb options of the class's server
    screen = "1280x1024x24"  # the class's server's screen
    desktop = None     # the class's desktop: None (bare Xvfb), "openbox", "weston" (see Session)
    scale = 1          # a Wayland desktop's output scale
    session = None

    @classmethod
    def setUpClass(cls):
        if cls.needs_program and not (cls.program_path and os.access(cls.program_path, os.X_OK)):
            raise unittest.SkipTest(
                f"the program is not built (VANTOREL_PROGRAM={cls.program_path!r})")
        cls.session = Session(screen=cls.screen, xvfb_options=cls.xvfb_options,
                              desktop=cls.desktop, scale=cls.scale).start()
        if cls.needs_atspi and not cls.session.atspi:
            cls.session.stop()
            raise unittest.SkipTest("at-spi-bus-launcher is missing (package at-spi2-core)")

    @classmethod
    def tearDownClass(cls):
        if cls.session:
            cls.session.stop()
            cls.session = None

    def setUp(self):
        self.programs = []
        self.app = None

    def tearDown(self):
        for p in self.programs:
            if p.running():
                p.kill()
        # Leave the pointer and the keyboard as a fresh session has them.
        subprocess.run(["xdotool", "mousemove", "1270", "1010"], env=self.session.env(),
                       capture_output=True, timeout=TIMEOUT)

    def _failure_context(self):
        if self.app is None:
            return ""
        err = self.app.stderr().strip()
        return f"\nprogram stderr:\n{err[-3000:]}" if err else ""

    # ---- processes

    def start_program(self, args=(), env=None, program=None):
        p = Program(self.session, program or self.program_path, args, env,
                    name=self._testMethodName)
        self.programs.append(p)
        self.app = p
        return p

    def wait_exit(self, program=None, timeout=TIMEOUT):
        return (program or self.app).wait_exit(timeout)


def main():
    """Entry point of every test module: verbose unittest; exit 1 on failure,
    77 (CTest's skip code) when every test was skipped, else 0."""
    prog = unittest.main(module="__main__", verbosity=2, buffer=False, exit=False)
    result = prog.result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.testsRun == len(result.skipped) or (result.testsRun == 0 and result.skipped):
        sys.exit(77)
    sys.exit(0)
