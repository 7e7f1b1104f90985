"""A private desktop for driving a program the way a person would.

An X server (Xvfb), a D-Bus session bus (which starts the accessibility bus on demand) and a
window manager (openbox, for the title bar and Alt+F4, or xfwm4), each new for one session and
gone after it. In place of the X server and window manager, a Wayland session: weston on its
headless backend, alone or with its XWayland X server. Input goes through the XTEST extension (xdotool), as from a real keyboard and mouse; what is
on the screen is read over AT-SPI, as a screen reader does.

pyatspi binds to the session's buses when it is first imported, so a process holds one session.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

DEFAULT_TIMEOUT = 10.0
POLL_INTERVAL = 0.05


class SessionError(RuntimeError):
    pass


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT, describe=None):
    """Polls condition() until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            seen = f"; on screen: {describe()}" if describe else ""
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}{seen}")
        time.sleep(POLL_INTERVAL)


def _read_line_from(fd, what, timeout=DEFAULT_TIMEOUT):
    # Read up to the newline: Xvfb writes it apart from the number and dies if the pipe is shut.
    deadline = time.monotonic() + timeout
    received = b""
    try:
        while not received.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], max(0, deadline - time.monotonic()))
            if not ready:
                raise SessionError(f"{what} did not start within {timeout:g} s")
            chunk = os.read(fd, 4096)
            if not chunk:
                raise SessionError(f"{what} exited before it was ready")
            received += chunk
    finally:
        os.close(fd)
    return received.decode().strip()


def _become_subreaper():
    # Services that daemonise (the accessibility bus and its registry) are then ours to reap.
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _own_children():
    me = str(os.getpid())
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[1] == me:
            children.append(int(entry))
    return children


WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
}


# What a session shows windows on.
X11 = "x11"
WAYLAND = "wayland"
WAYLAND_WITH_XWAYLAND = "wayland+xwayland"


class DesktopSession:
    def __init__(self, screen="1024x768x24", window_manager="openbox", display=X11):
        self.screen = screen
        self.window_manager = window_manager
        self.display = display
        self.home = None
        self.env = None
        self._services = []
        self.log_path = None

    def __enter__(self):
        _become_subreaper()
        self.home = tempfile.mkdtemp(prefix="motvela-e2e-")
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.log_path = os.path.join(self.home, "session.log")
        self._log = open(self.log_path, "w")
        try:
            self._start()
        except BaseException as error:
            log = self.log_tail()
            self.__exit__(None, None, None)
            raise SessionError(f"the desktop did not start: {error}\n{log}") from error
        return self

    def _start(self):
        env = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("QT_", "DBUS_", "XDG_", "AT_SPI", "WAYLAND"))
            and key not in ("DISPLAY", "NO_AT_BRIDGE")
        }
        env["HOME"] = self.home
        env["XDG_RUNTIME_DIR"] = os.path.join(self.home, "runtime")

        if self.display == X11:
            read_end, write_end = os.pipe()
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                         "-nolisten", "tcp", "-noreset"], env, pass_fds=[write_end])
            os.close(write_end)
            env["DISPLAY"] = ":" + _read_line_from(read_end, "Xvfb")
        else:
            self._start_weston(env)

        read_end, write_end = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                     f"--print-address={write_end}"], env, pass_fds=[write_end])
        os.close(write_end)
        env["DBUS_SESSION_BUS_ADDRESS"] = _read_line_from(read_end, "dbus-daemon")

        self.env = env
        if self.display == X11:
            self._spawn(WINDOW_MANAGERS[self.window_manager], env)
            wait_until(self._window_manager_running,
                       f"{self.window_manager} to manage the screen")

        # pyatspi finds the buses through these when it is imported.
        for key in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                    "HOME"):
            if key in env:
                os.environ[key] = env[key]

    def _start_weston(self, env):
        """weston on its headless backend; with XWayland, the X display it serves as well."""
        width, height = self.screen.split("x")[:2]
        socket = "wayland-motvela"  # in the session's own runtime directory
        log = os.path.join(self.home, "weston.log")
        command = ["weston", "--backend=headless-backend.so", f"--socket={socket}",
                   f"--width={width}", f"--height={height}", "--idle-time=0", f"--log={log}"]
        if self.display == WAYLAND_WITH_XWAYLAND:
            # weston binds the X socket there but, unlike an X server, does not make the folder.
            if not os.path.isdir("/tmp/.X11-unix"):
                os.makedirs("/tmp/.X11-unix", exist_ok=True)
                os.chmod("/tmp/.X11-unix", 0o1777)
            command.append("--xwayland")
        self._spawn(command, env)
        env["WAYLAND_DISPLAY"] = socket
        wait_until(lambda: os.path.exists(os.path.join(env["XDG_RUNTIME_DIR"], socket)),
                   "weston's Wayland socket")
        if self.display == WAYLAND_WITH_XWAYLAND:
            def x_display():
                if not os.path.exists(log):
                    return None
                with open(log, errors="replace") as text:
                    found = re.search(r"xserver listening on display (:\d+)", text.read())
                return found and found.group(1)

            env["DISPLAY"] = wait_until(x_display, "weston's XWayland display")

    def _spawn(self, command, env, **options):
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=self._log,
                                   stderr=subprocess.STDOUT, **options)
        self._services.append(process)
        return process

    def _window_manager_running(self):
        result = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
        return "window id" in result.stdout

    def run(self, *command, check=True):
        """Runs an X client of this session (xdotool, xprop, xwininfo) and gives its result."""
        result = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                timeout=DEFAULT_TIMEOUT)
        if check and result.returncode != 0:
            raise SessionError(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result

    def __exit__(self, *exc):
        for process in reversed(self._services):
            if process.poll() is None:
                process.terminate()
        for process in self._services:
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self._reap_daemons()
        self._log.close()
        shutil.rmtree(self.home, ignore_errors=True)
        return False

    def _reap_daemons(self):
        deadline = time.monotonic() + 5
        while True:
            orphans = _own_children()
            if not orphans:
                return
            for pid in orphans:
                try:
                    os.kill(pid, signal.SIGTERM if time.monotonic() < deadline else signal.SIGKILL)
                except ProcessLookupError:
                    pass
            for pid in orphans:
                try:
                    os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    pass
            time.sleep(POLL_INTERVAL)

    def log_tail(self, lines=40):
        self._log.flush()
        with open(self.log_path, errors="replace") as log:
            return "".join(log.readlines()[-lines:])
