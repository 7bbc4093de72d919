"""Paths, environment, timeouts and the harness's one error and wait."""

import os
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # tests/e2e
ATSPI_TREE = os.path.join(HERE, "atspi_tree.py")
PRIVATE_XVFB = os.path.join(HERE, "..", "..", "scripts", "private-xvfb.sh")
PYTHON = "/usr/bin/python3"          # Debian's, which has python3-gi
CONVERT = "/usr/bin/convert"         # ImageMagick (not the stand-in on PATH)

PROGRAM = os.environ.get("VANTOREL_PROGRAM", "")
XSEND_CLOSE = os.environ.get("VANTOREL_XSEND_CLOSE", "")
# The program's version as the build writes it (project(VERSION)): what --version and the
# About box show.
VERSION = os.environ.get("VANTOREL_VERSION", "")
ABOUT_VERSION_TEXT = f"Vantorel Version {VERSION}"

# Generous: llvmpipe on a loaded CI machine is slow to show the first frame.
TIMEOUT = float(os.environ.get("VANTOREL_E2E_TIMEOUT", "30"))
# private-xvfb.sh makes three tries of up to 30 s each.
XVFB_START_TIMEOUT = 100

TITLE_SUFFIX = " - Vantorel"
UNTITLED_TITLE = "無題 - Vantorel"


class HarnessError(AssertionError):
    """A wait ran out or the harness could not do what a test asked."""


def wait_until(predicate, timeout=TIMEOUT, interval=0.1, what="condition"):
    """Polls predicate until it returns something truthy; returns that value."""
    deadline = time.monotonic() + timeout
    last_exc = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except HarnessError as exc:
            last_exc = exc
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_exc})" if last_exc else ""
            raise HarnessError(f"timed out after {timeout:.0f}s waiting for {what}{detail}")
        time.sleep(interval)
