#!/usr/bin/python3
"""End-to-end scenarios: the real program in a private X session, driven only with keys and
clicks, checked by what shows on the screen (over AT-SPI), its exit code and its settings file.

    motvela_e2e.py --program PATH --settings-dir DIR SCENARIO
    motvela_e2e.py --list

DIR must be the directory the program keeps "options.ini" in; scenarios delete and read that file.
Run with Debian's /usr/bin/python3, which has the gi bindings that pyatspi needs.
"""

import argparse
import functools
import glob
import os
import re
import subprocess
import sys
import tempfile
import time
import traceback

from desktop_session import WAYLAND, WAYLAND_WITH_XWAYLAND, X11, DesktopSession, wait_until
from scenarios import (CALCULATE, CAPTION, CAPTION_PART, DEFAULT_POSITION, EXIT, FIELDS, RUSSIAN,
                       SCREEN, Run, Window, calculation, close_with_alt_f4, expect,
                       expect_exit_code_zero, first_start, shared_scenarios)
from screen import RunningProgram, descendants, is_showing, name_of, role, role_of, text_of

FULL_STOP = "C.UTF-8"


class MainWindow(Window):
    """The calculator's window as a screen reader presents it."""

    def __init__(self, program):
        self.program = program
        self.window = program.window(CAPTION)

    def _control(self, role_name, name):
        wanted = role(role_name)
        found = [a for a in descendants(self.window) if role_of(a) == wanted and name_of(a) == name]
        assert len(found) == 1, f"expected one {role_name} \"{name}\", found {len(found)}"
        return found[0]

    def field(self, index):
        return self._control("TEXT", FIELDS[index])

    def button(self, caption):
        return self._control("PUSH_BUTTON", caption)

    def field_text(self, index):
        return text_of(self.field(index))

    def result_line(self):
        # The one label that is not a field's caption.
        labels = [a for a in descendants(self.window)
                  if role_of(a) == role("LABEL") and name_of(a) not in FIELDS]
        assert len(labels) == 1, f"expected one result label, found {[name_of(a) for a in labels]}"
        return is_showing(labels[0]), name_of(labels[0])

    def position(self):
        return self.program.frame_position(CAPTION_PART)

    def dismiss_message_box(self, caption, text):
        """Waits for the program's message box, checks its text and presses its only button."""
        program = self.program
        box = program.window(caption)
        texts = [name_of(a) for a in descendants(box)
                 if role_of(a) == role("LABEL") and is_showing(a)]
        assert text in texts, f"message box \"{caption}\" shows {texts}, expected \"{text}\""
        print(f"  message box {caption!r}: {texts!r}")
        buttons = [a for a in descendants(box) if role_of(a) == role("PUSH_BUTTON")]
        assert len(buttons) == 1, f"message box \"{caption}\" has {len(buttons)} buttons"
        program.click(buttons[0])
        program.window_gone(box)
        assert program.is_running(), "the program ended when its message box was dismissed"


class LinuxRun(Run):
    """One scenario's world: a desktop session, the program under test and its settings file."""

    def __init__(self, session, executable, settings_dir, log_dir):
        super().__init__(session, settings_dir, log_dir)
        self.executable = executable

    def start(self, locale=RUSSIAN, arguments=(), environment=None, platform="xcb"):
        available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
        normalised = locale.lower().replace("utf-8", "utf8")
        if normalised not in available.lower().split():
            raise AssertionError(f"the locale {locale} is not installed (scripts/setup makes it)")
        program = RunningProgram(self.session, self.executable, locale,
                                 os.path.join(self.log_dir, "program.log"), arguments,
                                 environment, platform)
        self.programs.append(program)
        return MainWindow(program)


# The scenarios of this suite alone; the shared ones are in scenarios.py.


def command_line_ignored(run):
    run.forget_settings()
    main = run.start(arguments=("-reverse", "-qwindowtitle", "Другое", "-geometry", "100x50+0+0"))
    expect("window position", main.position(), DEFAULT_POSITION)
    width, height = main.program.frame_size(CAPTION_PART)
    assert width > 268 and height > 161, f"the frame is {width}x{height}, smaller than the layout"
    main.press(EXIT)
    expect_exit_code_zero(main)


def command_keys_type_nothing(run):
    run.forget_settings()
    main = run.start()
    main.enter_all(("1000", "100", "0,5"))
    main.press(CALCULATE)
    main.wait_for_result("Остаток материала 1554,3 метр")
    main.click_field(2)
    main.program.press_keys("End", "alt+Cyrillic_er", "alt+7", "ctrl+Cyrillic_er", "alt+shift+p")
    main.program.press_keys("ctrl+a", "ctrl+x")
    main.wait_for_field(2, "")
    main.wait_result_hidden()
    main.program.press_keys("ctrl+v", "ctrl+v", "ctrl+z")
    main.wait_for_field(2, "0,5")
    main.press(EXIT)
    expect_exit_code_zero(main)


def off_screen_position_brought_back(run):
    run.put_settings("[win]\nwin_left=5000\nwin_top=100\n")
    main = run.start()
    width, height = main.program.frame_size(CAPTION_PART)
    screen_width = int(SCREEN.split("x")[0])
    expect("window position", main.position(), (screen_width - width, 100))
    main.press(EXIT)
    expect_exit_code_zero(main)
    saved = {key: value for section, key, value in run.settings_entries() if section == "win"}
    expect("saved position", (saved["win_left"], saved["win_top"]),
           (str(screen_width - width), "100"))


def position_in_screen_pixels(run):
    """At 150 % the stored position is still the frame's screen pixel, and is saved back as such."""
    run.put_settings("[win]\nwin_left=300\nwin_top=252\n")
    main = run.start(environment={"QT_SCALE_FACTOR": "1.5"})
    expect("window position", main.position(), (300, 252))
    # The accessibility bus gives places in Qt's scaled coordinates, so no click here.
    close_with_alt_f4(main)
    expect_exit_code_zero(main)
    saved = {key: value for section, key, value in run.settings_entries() if section == "win"}
    expect("saved position", (saved["win_left"], saved["win_top"]), ("300", "252"))


def drag_corner_and_expect_same_size(main):
    """The fixed frame: the bottom-right corner dragged outwards, as a person trying to make the
    window larger would, and the frame keeps its size."""
    left, top = main.position()
    size = main.program.frame_size(CAPTION_PART)
    corner = (left + size[0] - 2, top + size[1] - 2)
    session = main.program.session
    session.run("xdotool", "mousemove", str(corner[0]), str(corner[1]), "mousedown", "1")
    try:
        for step in range(1, 7):
            session.run("xdotool", "mousemove", str(corner[0] + 20 * step),
                        str(corner[1] + 15 * step), "sleep", "0.05")
        during = main.program.frame_size(CAPTION_PART)
    finally:
        session.run("xdotool", "mouseup", "1")
    after = main.program.frame_size(CAPTION_PART)
    print(f"  corner dragged by (120, 90): frame {size} -> {during} -> {after}")
    expect("frame size while the corner is dragged", during, size)
    expect("frame size after the corner drag", after, size)


def maximise_without_resize(run, resize_offered):
    """What the window manager offers for the window: never Resize where it can keep maximise
    without it (xfwm4); Openbox ties the two together, and maximise comes first."""
    run.forget_settings()
    main = run.start()
    actions = main.program.window_property(CAPTION_PART, "_NET_WM_ALLOWED_ACTIONS")
    print(f"  allowed actions: {actions}")
    expect("Resize offered", "_NET_WM_ACTION_RESIZE" in actions, resize_offered)
    for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                   "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"):
        assert action in actions, f"the window manager does not offer {action}"
    drag_corner_and_expect_same_size(main)
    window_id = main.program.x_window_id(CAPTION_PART)
    main.program.session.run("wmctrl", "-i", "-r", window_id, "-b",
                             "add,maximized_vert,maximized_horz")
    screen_width = int(SCREEN.split("x")[0])
    wait_until(lambda: main.program.frame_size(CAPTION_PART)[0] == screen_width,
               "the maximised window to fill the screen's width", describe=main.program.describe)
    state = main.program.window_property(CAPTION_PART, "_NET_WM_STATE")
    assert "_NET_WM_STATE_MAXIMIZED_HORZ" in state, f"window state {state}"
    main.press(EXIT)
    expect_exit_code_zero(main)


def window_names_its_menu_entry(run):
    run.forget_settings()
    main = run.start()
    wm_class = main.program.window_property(CAPTION_PART, "WM_CLASS")
    entry = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                         "motvela.desktop")
    with open(entry, encoding="utf-8") as desktop:
        startup_class = next(line.split("=", 1)[1].strip() for line in desktop
                             if line.startswith("StartupWMClass="))
    print(f"  WM_CLASS {wm_class}, StartupWMClass {startup_class}")
    assert f'"{startup_class}"' in wm_class.split(", ")[-1:], \
        f"WM_CLASS {wm_class} has not the class {startup_class}"
    # The icon comes a moment after the first paint, with every size of the installed one.
    installed = sorted(int(re.search(r"-(\d+)\.png$", path).group(1))
                       for path in glob.glob(os.path.join(os.path.dirname(entry), "icons",
                                                          "motvela-*.png")))
    def icon_sizes():
        icon = main.program.window_property(CAPTION_PART, "_NET_WM_ICON")
        return sorted(int(size) for size, _ in re.findall(r"Icon \((\d+) x (\d+)\)", icon))
    sizes = wait_until(icon_sizes, "the window's icon")
    print(f"  _NET_WM_ICON sizes {sizes}")
    assert installed and sizes == installed, f"window icon sizes {sizes}, installed {installed}"
    main.press(EXIT)
    expect_exit_code_zero(main)


def installed_program_starts(run):
    """Smoke test of an installed package; the settings file is the machine's own, kept."""
    main = run.start()
    for index in range(len(FIELDS)):
        main.field(index)
    main.press(EXIT)
    expect_exit_code_zero(main)
    sections = {section for section, _, _ in run.settings_entries()}
    assert "win" in sections, f"the settings file holds {run.settings_entries()}"


# A Wayland session: weston, with or without XWayland. Keys and clicks cannot be sent there, so
# the program is driven through the accessibility actions; Qt chooses no platform of its own.


def expect_entries_and_position(run, position):
    expected = [("Param", "Dmax", "1000"), ("Param", "Dmin", "100"), ("Param", "Dmat", "0,5")]
    if position:
        expected += [("win", "win_left", str(position[0])), ("win", "win_top", str(position[1]))]
    expect("settings file", run.settings_entries(), expected)


def settled(read, steady_for=0.5):
    """What read() gives once it has not changed for steady_for seconds: weston's window
    manager moves a new window to its place a moment after it maps."""
    seen = [(time.monotonic(), read())]

    def steady():
        seen.append((time.monotonic(), read()))
        if seen[-1][1] != seen[-2][1]:
            seen[:-1] = []
        return seen[-1][0] - seen[0][0] >= steady_for

    wait_until(steady, f"the window to stay where it is for {steady_for:g} s")
    return seen[-1][1]


def xwayland_preferred(run):
    """With an X display there the window runs on it and goes where it was left: started at two
    stored positions, its client area moves by their difference."""
    places = []
    for stored in ((300, 200), (400, 250)):
        run.put_settings("[Param]\nDmax=1000\nDmin=100\nDmat=0,5\n"
                         f"[win]\nwin_left={stored[0]}\nwin_top={stored[1]}\n")
        main = run.start(platform=None)
        expect("Qt platform plugins", main.program.platform_plugins(), {"libqxcb.so"})
        expect("fields", main.field_texts(), ("1000", "100", "0,5"))
        places.append(settled(lambda: main.program.client_position(CAPTION_PART)))
        print(f"  client area at {places[-1]}")
        main.program.press_by_action(main.button(EXIT))
        expect_exit_code_zero(main)
        # weston's own X window manager sets no _NET_FRAME_EXTENTS and draws an invisible
        # shadow around its frames, which Qt 6.8 (not 6.4) reads as part of the frame: the
        # position saved there is the shadow's corner, so only the entries are checked here.
        saved = run.settings_entries()
        expect("entries saved", [entry for entry in saved if entry[0] == "Param"],
               [("Param", "Dmax", "1000"), ("Param", "Dmin", "100"), ("Param", "Dmat", "0,5")])
        print(f"  position saved: {[entry for entry in saved if entry[0] == 'win']}")
    expect("the window's move between the two starts",
           (places[1][0] - places[0][0], places[1][1] - places[0][1]), (100, 50))


def wayland_alone_keeps_the_stored_position(run):
    """Without an X display the program runs on Wayland, where it cannot learn its position:
    the entries are saved, the stored position stays as it was, and none is made up."""
    for stored in ((300, 200), None):
        win = f"[win]\nwin_left={stored[0]}\nwin_top={stored[1]}\n" if stored else ""
        run.put_settings("[Param]\nDmax=2000\nDmin=100\nDmat=0,5\n" + win)
        main = run.start(platform=None)
        plugins = main.program.platform_plugins()
        assert any(plugin.startswith("libqwayland") for plugin in plugins), \
            f"the program runs on {plugins}, not on Wayland"
        main.program.set_text_by_accessibility(main.field(0), "1000")
        main.wait_for_field(0, "1000")
        main.program.press_by_action(main.button(EXIT))
        expect_exit_code_zero(main)
        expect_entries_and_position(run, stored)


SCENARIOS = {
    **shared_scenarios(("first_start", first_start), calculation, ("c", FULL_STOP)),
    "command_line_ignored": command_line_ignored,
    "command_keys_type_nothing": command_keys_type_nothing,
    "off_screen_position_brought_back": off_screen_position_brought_back,
    "position_in_screen_pixels": position_in_screen_pixels,
    "maximise_without_resize_xfwm4": functools.partial(maximise_without_resize,
                                                       resize_offered=False),
    "maximise_openbox": functools.partial(maximise_without_resize, resize_offered=True),
    "window_names_its_menu_entry": window_names_its_menu_entry,
    "xwayland_preferred": xwayland_preferred,
    "wayland_alone_keeps_the_stored_position": wayland_alone_keeps_the_stored_position,
}
SMOKE_SCENARIOS = {"installed_program_starts": installed_program_starts}
# Xvfb with openbox unless a scenario says otherwise.
WINDOW_MANAGER_OF = {"maximise_without_resize_xfwm4": "xfwm4"}
DISPLAY_OF = {"xwayland_preferred": WAYLAND_WITH_XWAYLAND,
              "wayland_alone_keeps_the_stored_position": WAYLAND}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true", help="print the scenario names")
    parser.add_argument("--program", help="the executable to start")
    parser.add_argument("--settings-dir", help="where the program keeps options.ini")
    parser.add_argument("scenario", nargs="?", choices=[*SCENARIOS, *SMOKE_SCENARIOS])
    arguments = parser.parse_args()
    if arguments.list:
        print(";".join(SCENARIOS))
        return 0
    if not (arguments.program and arguments.settings_dir and arguments.scenario):
        parser.error("--program, --settings-dir and a scenario are needed")

    scenario = {**SCENARIOS, **SMOKE_SCENARIOS}[arguments.scenario]
    with tempfile.TemporaryDirectory(prefix="motvela-e2e-logs-") as log_dir:
        window_manager = WINDOW_MANAGER_OF.get(arguments.scenario, "openbox")
        display = DISPLAY_OF.get(arguments.scenario, X11)
        with DesktopSession(screen=f"{SCREEN}x24", window_manager=window_manager,
                            display=display) as session:
            run = LinuxRun(session, arguments.program, arguments.settings_dir, log_dir)
            try:
                scenario(run)
            except Exception:
                traceback.print_exc()
                print("--- desktop session log ---\n" + session.log_tail())
                with open(os.path.join(log_dir, "program.log"), errors="replace") as log:
                    print("--- program output ---\n" + log.read())
                return 1
            finally:
                run.close_all()
    print(f"{arguments.scenario}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
