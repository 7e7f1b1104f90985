"""What a person sees of one running program: its windows and controls read over AT-SPI, the
window's place read from the X server; and what a person does: keys and clicks through XTEST."""

import subprocess

from desktop_session import DEFAULT_TIMEOUT, wait_until


def _atspi():
    # Imported late: pyatspi connects to the buses of the session that is current at import.
    import pyatspi

    return pyatspi


def _children(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child


def descendants(accessible):
    for child in _children(accessible):
        yield child
        yield from descendants(child)


def _fresh(accessible):
    # Properties are cached on our side; every look must see the program as it is now.
    accessible.clear_cache()
    return accessible


def is_showing(accessible):
    pyatspi = _atspi()
    states = _fresh(accessible).getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def role_of(accessible):
    """The AT-SPI role constant: its name differs between releases ("push button", "button")."""
    return _fresh(accessible).getRole()


def role_name_of(accessible):
    return _fresh(accessible).getRoleName()


def role(constant):
    """pyatspi's role constant of that name, looked up once pyatspi is imported:
    role("PUSH_BUTTON") is pyatspi.ROLE_PUSH_BUTTON."""
    return getattr(_atspi(), "ROLE_" + constant)


def name_of(accessible):
    return _fresh(accessible).name


def text_of(accessible):
    """The text of an entry field as it shows."""
    return _fresh(accessible).queryText().getText(0, -1)


def centre_of(accessible):
    pyatspi = _atspi()
    box = _fresh(accessible).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


class RunningProgram:
    """One process of the program under test, started like from a menu: no arguments. On Qt's
    platform plugin `platform`, or with None on the one the program chooses itself."""

    def __init__(self, session, executable, locale, log_path, arguments=(), environment=None,
                 platform="xcb"):
        self.session = session
        self._log = open(log_path, "ab")
        chosen = {"QT_QPA_PLATFORM": platform} if platform else {}
        environment = dict(session.env, LANG=locale, LC_ALL=locale, **chosen,
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **(environment or {}))
        self.process = subprocess.Popen([executable, *arguments], env=environment,
                                        stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT,
                                        cwd=session.home)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self._log.close()

    def is_running(self):
        return self.process.poll() is None

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program still runs {timeout:g} s later; "
                                 f"on screen: {self.describe()}") from None

    # Reading the screen.

    def application(self):
        pyatspi = _atspi()
        desktop = pyatspi.Registry.getDesktop(0)
        for application in _children(desktop):
            try:
                if application.get_process_id() == self.process.pid:
                    return application
            except Exception:  # an application that left the bus while we asked
                continue
        return None

    def windows(self):
        """The program's top-level windows that are on the screen."""
        application = self.application()
        if application is None:
            return []
        return [window for window in _children(application) if is_showing(window)]

    def window(self, title, timeout=DEFAULT_TIMEOUT):
        def find():
            if not self.is_running():
                raise AssertionError(f"the program ended with exit code {self.process.returncode} "
                                     f"while we waited for the window \"{title}\"")
            return next((w for w in self.windows() if name_of(w) == title), None)

        return wait_until(find, f"the window \"{title}\"", timeout, self.describe)

    def window_gone(self, window, timeout=DEFAULT_TIMEOUT):
        def gone():
            try:
                return window not in self.windows() or not is_showing(window)
            except Exception:  # the window's object has left the bus
                return True

        wait_until(gone, f"the window \"{name_of(window)}\" to close", timeout, self.describe)

    def describe(self):
        """Every window on the screen with the texts in it, for failure messages."""
        try:
            parts = []
            for window in self.windows():
                texts = [f"{role_name_of(a)} \"{name_of(a)}\"" for a in descendants(window)
                         if name_of(a) and is_showing(a)]
                parts.append(f"{role_name_of(window)} \"{name_of(window)}\" [{', '.join(texts)}]")
            return "; ".join(parts) or "no window of the program"
        except Exception as error:
            return f"(could not read the screen: {error})"

    def platform_plugins(self):
        """The file names of the Qt platform plugins the process has loaded."""
        with open(f"/proc/{self.process.pid}/maps") as maps:
            return {line.split("/")[-1].strip() for line in maps if "/platforms/" in line}

    # The X server's view of the main window: its outer frame, title bar included.

    def client_position(self, title_part):
        """Where the X server has the window's client area, whatever frames it."""
        info = self.session.run("xwininfo", "-id", self._x_window(title_part)).stdout
        absolute = {line.split(":")[0].strip(): int(line.split(":")[1])
                    for line in info.splitlines() if "Absolute upper-left" in line}
        return absolute["Absolute upper-left X"], absolute["Absolute upper-left Y"]

    def frame_position(self, title_part):
        window_id = self._x_window(title_part)
        info = self.session.run("xwininfo", "-id", window_id).stdout
        absolute = {line.split(":")[0].strip(): int(line.split(":")[1])
                    for line in info.splitlines() if "Absolute upper-left" in line}
        left, _, top, _ = self._frame_extents(window_id)
        return (absolute["Absolute upper-left X"] - left,
                absolute["Absolute upper-left Y"] - top)

    def title_bar_point(self, title_part):
        """A point on the title bar's caption, where a press starts a drag."""
        left, top, width, extent_top = self._title_bar(title_part)
        return left + width // 2, top + extent_top // 2

    def title_bar_close_point(self, title_part):
        """The middle of the close button: in openbox's stock theme the last one on the title
        bar, 13 pixels square, its middle 11 pixels in from the frame's right edge."""
        left, top, width, extent_top = self._title_bar(title_part)
        return left + width - 11, top + extent_top // 2

    def _title_bar(self, title_part):
        """The outer frame's left, top and width, and the title bar's height."""
        window_id = self._x_window(title_part)
        left, top = self.frame_position(title_part)
        extent_left, extent_right, extent_top, _ = self._frame_extents(window_id)
        geometry = self.session.run("xdotool", "getwindowgeometry", window_id).stdout
        client_width = int(geometry.split("Geometry:")[1].split("x")[0])
        return left, top, extent_left + client_width + extent_right, extent_top

    def frame_size(self, title_part):
        window_id = self._x_window(title_part)
        left, right, top, bottom = self._frame_extents(window_id)
        geometry = self.session.run("xdotool", "getwindowgeometry", window_id).stdout
        width, height = (int(n) for n in geometry.split("Geometry:")[1].split()[0].split("x"))
        return left + width + right, top + height + bottom

    def window_property(self, title_part, name):
        """The text xprop gives for one property of the main window, after the "=" or ":"."""
        output = self.session.run("xprop", "-id", self._x_window(title_part), name).stdout
        return output.split("=", 1)[1].strip() if "=" in output else ""

    def x_window_id(self, title_part):
        return self._x_window(title_part)

    def _x_window(self, title_part):
        def find():
            found = self.session.run("xdotool", "search", "--onlyvisible", "--pid",
                                     str(self.process.pid), "--name", title_part, check=False)
            ids = found.stdout.split()
            return ids[0] if len(ids) == 1 else None

        return wait_until(find, f"one X window named like \"{title_part}\"")

    def _frame_extents(self, window_id):
        def read():
            output = self.session.run("xprop", "-id", window_id, "_NET_FRAME_EXTENTS",
                                      check=False).stdout
            if "=" not in output:
                return None
            return tuple(int(value) for value in output.split("=")[1].split(","))

        return wait_until(read, "the window manager's frame around the window")

    # Acting as a screen reader's user does, where no keys or clicks can be sent (Wayland).

    def press_by_action(self, accessible):
        action = _fresh(accessible).queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        assert "Press" in names, f"the control offers the actions {names}, no Press"
        action.doAction(names.index("Press"))

    def set_text_by_accessibility(self, accessible, text):
        assert _fresh(accessible).queryEditableText().setTextContents(text), \
            f"the field did not take the text {text!r}"

    # Acting like a person.

    def type_text(self, text):
        self.session.run("xdotool", "type", "--delay", "15", text)

    def press_keys(self, *keys):
        self.session.run("xdotool", "key", "--delay", "15", *keys)

    def click(self, accessible):
        x, y = centre_of(accessible)
        self.click_at(x, y)

    def click_at(self, x, y):
        self.session.run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def drag(self, start, end, arrived):
        """Drags with the first button held from start to end until arrived() holds. A window
        manager takes the press first and follows the pointer only from then on, so the pointer
        keeps nudging at the end point until what was dragged is there."""
        self.session.run("xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1")

        def nudge_and_look():
            self.session.run("xdotool", "mousemove", str(end[0] + 1), str(end[1] + 1),
                             "mousemove", str(end[0]), str(end[1]))
            return arrived()

        try:
            wait_until(nudge_and_look, f"the drag to {end} to take effect")
        finally:
            self.session.run("xdotool", "mouseup", "1")
