"""The installed Windows program under Wine on the e2e suite's private desktop: started by the
path its Start-menu shortcut names, driven with real keys and clicks through XTEST, read back
through Win32 by the window probe (window_probe.exe), which asks each control for its text with
WM_GETTEXT.

The X side (title bar, frame, drags, keys) is the Linux suite's RunningProgram: Wine's windows
are ordinary X windows managed by the session's window manager, with the process id of the Wine
process in _NET_WM_PID.
"""

import json
import os
import select
import subprocess
import time

from desktop_session import DEFAULT_TIMEOUT, wait_until
from screen import RunningProgram

WINE = "wine"
# A bound for a hung probe; its first answer also waits for Wine to start.
ANSWER_TIMEOUT = 30.0


class WindowProbe:
    """One Wine process of window_probe.exe, answering one command a line for a whole run."""

    def __init__(self, session, probe_exe, log_path):
        self.session = session
        self.probe_exe = probe_exe
        self._log = open(log_path, "ab")
        self.process = subprocess.Popen([WINE, probe_exe], env=session.env, cwd=session.home,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self._log)

    def ask(self, command, argument=""):
        line = f"{command} {argument}".rstrip() + "\n"
        self.process.stdin.write(line.encode("utf-8"))
        self.process.stdin.flush()
        deadline = time.monotonic() + ANSWER_TIMEOUT
        answer = b""
        while not answer.endswith(b"\n"):
            ready, _, _ = select.select([self.process.stdout], [], [],
                                        max(0, deadline - time.monotonic()))
            if not ready:
                raise AssertionError(f"the window probe gave no answer to {line.strip()!r}")
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise AssertionError("the window probe ended")
            answer += chunk
        return json.loads(answer)

    def ask_once(self, command, environment):
        """One command to a probe of its own, started with that environment added."""
        answer = subprocess.run([WINE, self.probe_exe], input=f"{command}\n".encode(),
                                env=dict(self.session.env, **environment), cwd=self.session.home,
                                stdout=subprocess.PIPE, stderr=self._log, timeout=ANSWER_TIMEOUT,
                                check=True)
        return json.loads(answer.stdout)

    def windows(self, caption, kind=None):
        """The visible top-level windows of that caption (and Win32 class, when given)."""
        return [w for w in self.ask("windows", caption)
                if w["visible"] and (kind is None or w["class"] == kind)]

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=DEFAULT_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()


def centre(rect):
    left, top, right, bottom = rect
    return (left + right) // 2, (top + bottom) // 2


class WineProgram(RunningProgram):
    """One run of a Windows program under Wine, with a user locale taken from the Unix locale."""

    def __init__(self, session, probe, windows_path, locale, log_path):
        self.session = session
        self.probe = probe
        self._log = open(log_path, "ab")
        environment = dict(session.env, LANG=locale, LC_ALL=locale)
        self.process = subprocess.Popen([WINE, windows_path], env=environment,
                                        stdin=subprocess.DEVNULL, stdout=self._log,
                                        stderr=subprocess.STDOUT, cwd=session.home)

    def window(self, caption, kind=None, timeout=DEFAULT_TIMEOUT):
        """The one visible top-level window of that caption, as the probe describes it."""
        def find():
            if not self.is_running():
                raise AssertionError(f"the program ended with exit code {self.process.returncode} "
                                     f"while we waited for the window \"{caption}\"")
            found = self.probe.windows(caption, kind)
            return found[0] if len(found) == 1 else None

        return wait_until(find, f"the window \"{caption}\"", timeout, self.describe)

    def window_gone(self, caption, kind=None, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: not self.probe.windows(caption, kind),
                   f"the window \"{caption}\" to close", timeout, self.describe)

    def drag(self, start, end, arrived):
        """Drags with the first button from start to end, then waits until arrived() holds.
        Wine takes the window manager's move only once it is over, so the button goes up at the
        end point first; the steps let the window manager start its move on the way."""
        self.session.run("xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1")
        try:
            steps = 10
            for step in range(1, steps + 1):
                x = start[0] + (end[0] - start[0]) * step // steps
                y = start[1] + (end[1] - start[1]) * step // steps
                self.session.run("xdotool", "mousemove", str(x), str(y), "sleep", "0.02")
        finally:
            self.session.run("xdotool", "mouseup", "1")
        wait_until(arrived, f"the drag to {end} to take effect", describe=self.describe)

    def _x_window(self, title_part):
        # Both conditions: the Wine process also shows its application window, named otherwise.
        def find():
            found = self.session.run("xdotool", "search", "--all", "--onlyvisible", "--pid",
                                     str(self.process.pid), "--name", title_part, check=False)
            ids = found.stdout.split()
            return ids[0] if len(ids) == 1 else None

        return wait_until(find, f"one X window named like \"{title_part}\"")

    def click(self, control):
        """Clicks the middle of a control as the probe describes it."""
        self.click_at(*centre(control["rect"]))

    def describe(self):
        """The program's visible windows as Win32 sees them, for failure messages."""
        try:
            parts = []
            for window in self.probe.ask("windows"):
                texts = [f"{c['class']} \"{c['text']}\"" for c in window["controls"]
                         if c["visible"]]
                parts.append(f"\"{window['caption']}\" {window['class']} {window['rect']} "
                             f"[{', '.join(texts)}]")
            return "; ".join(parts) or "no window"
        except Exception as error:
            return f"(could not ask the probe: {error})"
