#!/usr/bin/python3
"""--help, /? and --version as Windows users meet them: in the console the program was
started from (through cmd on a terminal), redirected to a file from there (the
console's code page), into a pipe without a console, and in a box without either. An
unknown switch is reported the same way on standard error, beside its box."""

import os
import pty
import re
import select
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_e2e as e2e  # noqa: E402

USAGE = ["使い方: Vantorel [ﾌｧｲﾙ]   ﾌｧｲﾙを開いて起動します。",
         "Usage: Vantorel [FILE]   starts with FILE opened as the document.",
         "  /?, -h, --help   この説明を表示して終了 / show this help and exit",
         "  --version        ﾊﾞｰｼﾞｮﾝを表示して終了 / show the version and exit"]
VERSION = f"Vantorel {e2e.config.VERSION}"
REFUSED = ["Vantorel: ｺﾏﾝﾄﾞ ﾗｲﾝのｵﾌﾟｼｮﾝ「--bar」には対応していません。",
           "ｵﾌﾟｼｮﾝを付けずに起動してください。"]
ESCAPE = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]")


class CommandLine(e2e.WineCase):

    def run_batch(self, *lines, boxes=0):
        """Runs the lines as a batch file in cmd on a terminal (Wine's console then shows
        on it, as UTF-8); cmd waits for a GUI program in a batch file. Answers `boxes`
        message boxes titled Vantorel with OK on the way. Returns the text the terminal
        got."""
        batch = os.path.join(self.session.dir, "run.bat")
        with open(batch, "w", newline="\r\n") as f:
            f.write("@echo off\n" + "\n".join(lines) + "\n")
        controller, terminal = pty.openpty()
        process = e2e._spawn([self.session.wine, "cmd", "/c", self.session.unix_to_windows(batch)],
                             env=self.session.env(), stdin=terminal, stdout=terminal,
                             stderr=terminal, start_new_session=True)
        os.close(terminal)
        received = []
        reader = threading.Thread(target=self._read_terminal, args=(controller, received))
        reader.start()
        try:
            for _ in range(boxes):
                # The next program's box may show before a look sees this one gone, so the
                # box answered is told apart by its handle.
                box = next(iter(e2e.wait_until(self.boxes, what="the box about the switch")))
                self.inspect("click", "Vantorel", "OK")
                e2e.wait_until(lambda: box not in self.boxes(), what="the box to close")
            reader.join(e2e.TIMEOUT)
        finally:
            os.close(controller)
            e2e._kill_group(process)
            reader.join()
        return ESCAPE.sub("", b"".join(received).decode("utf-8", "replace")).replace("\r", "")

    @staticmethod
    def _read_terminal(controller, received):
        try:
            while True:
                ready, _, _ = select.select([controller], [], [], e2e.TIMEOUT)
                chunk = os.read(controller, 4096) if ready else b""
                if not chunk:
                    break
                received.append(chunk)
        except (OSError, ValueError):  # the terminal closed with the last process on it
            pass

    def boxes(self):
        """Handles of the message boxes titled Vantorel that show."""
        return {w[3] for w in self.windows() if w[0] == "#32770" and w[2] == "Vantorel"}

    def program(self):
        return '"' + self.session.unix_to_windows(e2e.PROGRAM) + '"'

    def test_the_console_it_was_started_from_shows_the_texts(self):
        shown = self.run_batch(f"{self.program()} /?", f"{self.program()} --version")
        for line in USAGE + [VERSION]:
            self.assertIn(line + "\n", shown)

    def test_output_redirected_from_a_console_is_in_its_code_page(self):
        """cmd's console uses code page 932 under the Japanese locale; `type` shows such
        a file right."""
        path = os.path.join(self.session.dir, "usage.txt")
        self.run_batch(f"{self.program()} --help > {self.session.unix_to_windows(path)}")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), "".join(line + "\r\n" for line in USAGE).encode("cp932"))

    def test_an_unknown_switch_goes_to_standard_error_in_the_consoles_code_page(self):
        """The same writer as the help text: redirected, in code page 932 with Windows
        line ends; else into the console, on a line of its own. The box shows it too."""
        path = os.path.join(self.session.dir, "refused.txt")
        shown = self.run_batch(f"{self.program()} --bar 2> {self.session.unix_to_windows(path)}",
                               f"{self.program()} --bar", boxes=2)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), "".join(line + "\r\n" for line in REFUSED).encode("cp932"))
        self.assertIn("\n" + "\n".join(REFUSED) + "\n", shown)

    def test_a_pipe_without_a_console_gets_the_oem_code_page(self):
        """The manifest makes UTF-8 the program's code pages, the OEM one too."""
        result = subprocess.run([self.session.wine, e2e.PROGRAM, "--version"],
                                env=self.session.env(), stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=e2e.TIMEOUT)
        self.assertEqual((result.returncode, result.stdout), (0, (VERSION + "\r\n").encode()))

    def test_without_output_or_console_the_usage_shows_in_a_box(self):
        process = e2e._spawn([self.session.wine, e2e.PROGRAM, "/?"], env=self.session.env(),
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            e2e.wait_until(self.boxes, what="the box with the usage")
            texts = self.dialog_texts(self.inspect("dialog", "Vantorel"))
            self.assertIn("".join(line + "\\n" for line in USAGE), texts)  # line breaks escaped
            self.inspect("click", "Vantorel", "OK")
            self.assertEqual(process.wait(timeout=e2e.TIMEOUT), 0)
        finally:
            e2e._kill_group(process)


if __name__ == "__main__":
    e2e.main()
