#!/usr/bin/python3
"""The session helper and the private X servers: Xvfb from scripts/private-xvfb.sh (run, as
the C++ and Python test helpers run it, and sourced through scripts/program-session.sh)
and the X servers of the end-to-end harness's Weston sessions (Weston's Xwayland, the
Xvfb that shows a native Wayland session) stay within VANTOREL_DISPLAY_RANGE,
pass over a taken number and refuse a full or malformed range with a message; the
helper's session has settings of its own and leaves nothing behind; its waits for a
window and for the end are bounded and say what went wrong."""

import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "..", "scripts")
PRIVATE_XVFB = os.path.join(SCRIPTS, "private-xvfb.sh")
SESSION = os.path.join(SCRIPTS, "program-session.sh")
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from e2e_harness.config import HarnessError, wait_until  # noqa: E402
from e2e_harness.session import Session  # noqa: E402

TIMEOUT = 120


def environment(display_range):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["VANTOREL_DISPLAY_RANGE"] = display_range
    return env


class Server:
    """private-xvfb.sh run as the test helpers run it: the display it prints, or its
    status and messages when it gives up."""

    def __init__(self, display_range):
        self.proc = subprocess.Popen(["bash", PRIVATE_XVFB, "640x480x24"], env=environment(display_range),
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.display = self.proc.stdout.readline().strip()

    def number(self):
        return int(self.display[1:]) if re.fullmatch(r":\d+", self.display) else None

    def refusal(self):
        """(status, standard error) of a server that did not start; (0, where it runs) for
        one that did."""
        if self.display:
            return 0, f"started on {self.display}"
        return self.proc.wait(timeout=TIMEOUT), self.proc.stderr.read()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=TIMEOUT)
        self.proc.stdout.close()
        self.proc.stderr.close()


def is_xvfb(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().startswith(b"Xvfb")
    except OSError:
        return False


def helper(script, display_range="760-769"):
    """Runs bash with the session helper sourced and `script` after it."""
    return subprocess.run(["bash", "-euo", "pipefail", "-c", f'source "{SESSION}"\n{script}'],
                          env=environment(display_range), capture_output=True, text=True,
                          timeout=TIMEOUT)


class PrivateXvfb(unittest.TestCase):

    def start(self, display_range):
        server = Server(display_range)
        self.addCleanup(server.stop)
        return server

    def test_the_server_starts_within_the_range(self):
        server = self.start("700-709")
        self.assertIn(server.number(), range(700, 710), server.display)
        r = subprocess.run(["xwininfo", "-root", "-display", server.display],
                           capture_output=True, text=True, timeout=TIMEOUT)
        self.assertIn("Width: 640", r.stdout, "the server answers")

    def test_a_taken_number_is_passed_over_and_a_full_range_refused(self):
        first = self.start("710-710")
        self.assertEqual(first.display, ":710")
        full = self.start("710-710")
        status, messages = full.refusal()
        self.assertNotEqual(status, 0)
        self.assertIn("Xvfb did not start on a free display of 710-710", messages)
        self.assertEqual(self.start("710-711").display, ":711")

    def test_a_range_that_is_not_first_to_last_is_refused(self):
        for wrong in ("7", "9-3", "a-b", "1-2-3", "700 - 709"):
            with self.subTest(range=wrong):
                status, messages = self.start(wrong).refusal()
                self.assertNotEqual(status, 0)
                self.assertIn(f'VANTOREL_DISPLAY_RANGE is "{wrong}", not FIRST-LAST', messages)


class ProgramSession(unittest.TestCase):

    def test_a_session_has_its_own_server_and_settings_and_leaves_nothing(self):
        r = helper('session_start 640x480x24\n'
                   'echo "$DISPLAY $XDG_CONFIG_HOME $session_dir $xvfb_pid $GDK_BACKEND"')
        self.assertEqual(r.returncode, 0, r.stderr)
        display, config, folder, pid, backend = r.stdout.split()
        self.assertIn(int(display[1:]), range(760, 770))
        self.assertEqual(config, os.path.join(folder, "config"))
        self.assertEqual(backend, "x11")
        self.assertFalse(os.path.exists(folder), "the session's folder is removed")
        wait_until(lambda: not is_xvfb(pid), timeout=30, what=f"the session's Xvfb ({pid}) to end")

    def test_the_users_settings_can_be_kept(self):
        r = helper('export XDG_CONFIG_HOME=/mine\nsession_start --user-settings 640x480x24\n'
                   'echo "$XDG_CONFIG_HOME"')
        self.assertEqual((r.returncode, r.stdout.strip()), (0, "/mine"), r.stderr)

    def test_waits_are_bounded_and_say_what_went_wrong(self):
        cases = [
            ("session_launch sleep 30\nsession_wait_for_window 1",
             "sleep showed no window within 1 s."),
            ("session_launch --name Vantorel sh -c 'exit 3'\nsession_wait_for_window 5 '無題 - Vantorel'",
             'Vantorel ended (exit status 3) before showing "無題 - Vantorel", its window.'),
            ("session_launch sleep 30\nsession_wait_for_end 1",
             "sleep did not end within 1 s; it is ended."),
        ]
        for script, message in cases:
            with self.subTest(message=message):
                r = helper(f"session_start 640x480x24\n{script}\necho waited")
                self.assertNotEqual(r.returncode, 0)
                self.assertNotIn("waited", r.stdout)
                self.assertEqual(r.stderr.strip().splitlines()[-1], message)

    def test_the_end_of_a_program_is_waited_for_with_its_status(self):
        r = helper("session_start 640x480x24\nsession_launch sh -c 'exit 5'\n"
                   'session_wait_for_end 5\necho "status $session_status"')
        self.assertEqual((r.returncode, r.stdout.strip()), (0, "status 5"), r.stderr)


class WestonSessions(unittest.TestCase):
    """The end-to-end harness's Weston sessions keep their X server in the range."""

    def session(self, display_range, desktop="weston"):
        saved = os.environ.get("VANTOREL_DISPLAY_RANGE")
        os.environ["VANTOREL_DISPLAY_RANGE"] = display_range
        session = Session(screen="640x480x24", desktop=desktop)
        self.addCleanup(session.stop)
        try:
            return session.start()
        finally:
            if saved is None:
                del os.environ["VANTOREL_DISPLAY_RANGE"]
            else:
                os.environ["VANTOREL_DISPLAY_RANGE"] = saved

    def setUp(self):
        for tool in ("weston", "Xwayland", "cc"):
            if subprocess.run(["sh", "-c", f"command -v {tool}"], capture_output=True).returncode:
                self.skipTest(f"{tool} is not installed (see scripts/deps.sh)")

    def test_xwayland_takes_a_display_of_the_range(self):
        session = self.session("720-729")
        self.assertIn(int(session.display[1:]), range(720, 730), session.display)

    def test_the_xvfb_under_a_native_wayland_session_takes_a_display_of_the_range(self):
        for desktop in ("wayland", "wayland-headless"):
            with self.subTest(desktop=desktop):
                session = self.session("740-749", desktop)
                self.assertIn(int(session.display[1:]), range(740, 750), session.display)

    def test_a_range_without_a_free_display_is_refused(self):
        taken = Server("730-730")
        self.addCleanup(taken.stop)
        self.assertEqual(taken.display, ":730")
        with self.assertRaisesRegex(HarnessError, "Weston found no free X display in VANTOREL_DISPLAY_RANGE=730-730"):
            self.session("730-730")


if __name__ == "__main__":
    unittest.main(verbosity=2)
