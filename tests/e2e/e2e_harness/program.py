"""One run of the program under test, with its own HOME and config."""

import os
import subprocess
import tempfile

from .config import TIMEOUT, HarnessError
from .processes import _kill_group, _spawn


class Program:
    """One run of the program under test, with its own HOME and config."""

    def __init__(self, session, path, args=(), env=None, name="run"):
        self.session = session
        self.dir = tempfile.mkdtemp(prefix=name + "-", dir=session.dir)
        self.home = os.path.join(self.dir, "home")
        self.config_home = os.path.join(self.dir, "config")
        os.makedirs(self.home)
        os.makedirs(self.config_home)
        full_env = session.program_env()
        full_env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "LANG": os.environ.get("VANTOREL_E2E_LANG", "C.UTF-8"),
            "GTK_THEME": "Adwaita",
            "GSETTINGS_BACKEND": "memory",
            "GIO_USE_VFS": "local",
        })
        full_env.pop("LC_ALL", None)
        # An X session's program uses X, as under Xwayland; on Wayland GDK chooses.
        if session.wayland:
            full_env.pop("GDK_BACKEND", None)
        else:
            full_env["GDK_BACKEND"] = "x11"
        if env:
            for k, v in env.items():
                if v is None:
                    full_env.pop(k, None)
                else:
                    full_env[k] = v
        self.env = full_env
        self.stdout_path = os.path.join(self.dir, "stdout.log")
        self.stderr_path = os.path.join(self.dir, "stderr.log")
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.proc = _spawn(
                [path, *args], env=full_env, cwd=self.dir, stdin=subprocess.DEVNULL,
                stdout=out, stderr=err, start_new_session=True)
        self.pid = self.proc.pid

    @property
    def settings_path(self):
        return os.path.join(self.config_home, "quenlith", "Vantorel.conf")

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"the program did not end within {timeout:.0f}s") from None

    def stderr(self):
        try:
            with open(self.stderr_path, "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def kill(self):
        _kill_group(self.proc)
