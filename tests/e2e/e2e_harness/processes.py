"""Processes the harness starts: each in its own session, all ended on exit or SIGTERM."""

import atexit
import os
import signal
import subprocess

_LIVE = []  # every process the harness started and has not ended yet


def _end_all():
    signal.signal(signal.SIGTERM, signal.SIG_IGN)  # finish cleaning up first
    for p in reversed(_LIVE[:]):
        _kill_group(p, grace=1.0)


def _on_sigterm(signum, frame):
    # CTest's timeout ends us with SIGTERM: unwind like Ctrl+C so that the
    # tear-downs and the exit handler end Xvfb, the buses and the program.
    raise KeyboardInterrupt(f"signal {signum}")


atexit.register(_end_all)
signal.signal(signal.SIGTERM, _on_sigterm)


def _spawn(*args, **kwargs):
    proc = subprocess.Popen(*args, **kwargs)
    _LIVE.append(proc)
    return proc


def _kill_group(proc, grace=3.0):
    """Ends a process started in its own session and everything it spawned."""
    if proc is None:
        return
    try:
        pgid = os.getpgid(proc.pid)
    except ProcessLookupError:
        pgid = None
    if pgid is not None and pgid == proc.pid:
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(pgid, sig)
            except ProcessLookupError:
                break
            try:
                proc.wait(timeout=grace)
                break
            except subprocess.TimeoutExpired:
                continue
    if proc.poll() is None:
        proc.kill()
    try:
        proc.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        pass
    # The leader may be gone while children of the group live on.
    if pgid is not None and pgid == proc.pid:
        try:
            os.killpg(pgid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if proc in _LIVE:
        _LIVE.remove(proc)
