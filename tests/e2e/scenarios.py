"""Every end-to-end scenario, of the Linux program over AT-SPI and of the Windows one under Wine
over the window probe, written against one small driver interface:

    Window    what a scenario sees of the main window: field(index) and button(caption) as
              the driver's controls, field_text(index), result_line() as (showing, text),
              position(), and dismiss_message_box(caption, text); its `program` clicks a
              control, types, presses keys, drags the title bar and gives the exit code.
    Run       one scenario's world: start(...) gives a Window, and the settings file.

Each driver (motvela_e2e.py, win32/motvela_wine_e2e.py) implements the two and names the
scenarios it runs: the shared ones, and those of what only its system has.
"""

import functools
import glob
import os
import re
import time

from desktop_session import wait_until

CAPTION = '"Мотвела" от Velmor'
CAPTION_PART = "Velmor"
ERROR_REPORT_CAPTION = "motvela"  # the application title, from the executable's name
FIELDS = ("Внешний диаметр рулона, мм", "Внутренний диаметр рулона, мм", "Толщина материала,мм")
CALCULATE = "Расчет"
EXIT = "Выход"
RUSSIAN = "ru_RU.UTF-8"
DEFAULT_POSITION = (175, 100)
SCREEN = "1024x768"  # the desktop session's
# The roll most scenarios type, in a Russian locale, and its result line.
ROLL = ("1000", "100", "0,5")
ROLL_RESULT = "Остаток материала 1554,3 метр"
# Where the Windows installer puts the program and its Start-menu shortcut.
WINDOWS_PROGRAM = r"C:\Program Files\Motvela\motvela.exe"
WINDOWS_SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Мотвела.lnk"


class Window:
    """The driver's part that is the same on both: built on the primitives each driver gives."""

    def field_texts(self):
        return tuple(self.field_text(index) for index in range(len(FIELDS)))

    def wait_for_result(self, expected):
        wait_until(lambda: self.result_line() == (True, expected),
                   f"the result line \"{expected}\"", describe=self.program.describe)
        print(f"  result line: {expected!r}")

    def wait_result_hidden(self):
        wait_until(lambda: not self.result_line()[0], "the result line to hide",
                   describe=self.program.describe)

    def wait_for_field(self, index, expected):
        wait_until(lambda: self.field_text(index) == expected,
                   f"field {index + 1} to read \"{expected}\"", describe=self.program.describe)

    def enter_all(self, texts):
        """Types the three entries from a fresh start: the focus is in the first field with its
        text selected, and Tab selects the text of the next one, so typing replaces each."""
        for index, text in enumerate(texts):
            if index:
                self.program.press_keys("Tab")
            self.program.type_text(text)
            self.wait_for_field(index, text)

    def click_field(self, index):
        self.program.click(self.field(index))

    def press(self, caption):
        self.program.click(self.button(caption))

    def retype_field(self, index, text):
        """Clicks into a field (caret, no selection), clears it with the keyboard, types text."""
        self.click_field(index)
        self.program.press_keys("End", *["BackSpace"] * len(self.field_text(index)))
        self.wait_for_field(index, "")
        if text:
            self.program.type_text(text)
            self.wait_for_field(index, text)


class Run:
    """The settings file of one scenario's world and the programs started in it."""

    def __init__(self, session, settings_dir, log_dir):
        self.session = session
        self.settings_file = os.path.join(settings_dir, "options.ini")
        self.log_dir = log_dir
        self.programs = []

    def put_settings(self, text):
        os.makedirs(os.path.dirname(self.settings_file), exist_ok=True)
        with open(self.settings_file, "w", encoding="utf-8") as settings:
            settings.write(text)

    def forget_settings(self):
        if os.path.exists(self.settings_file):
            os.remove(self.settings_file)

    def settings_entries(self):
        """The file's (section, key, value) lines in file order."""
        entries, section = [], None
        with open(self.settings_file, encoding="utf-8") as settings:
            for line in settings.read().splitlines():
                if line.startswith("[") and line.endswith("]"):
                    section = line[1:-1]
                elif "=" in line:
                    key, value = line.split("=", 1)
                    entries.append((section, key, value))
        return entries

    def close_all(self):
        for program in self.programs:
            program.close()


def expect(what, seen, expected):
    if seen != expected:
        raise AssertionError(f"{what}: saw {seen!r}, expected {expected!r}")
    print(f"  {what}: {seen!r}")


def close_with_exit_button(main):
    main.press(EXIT)


def close_with_alt_f4(main):
    main.program.press_keys("alt+F4")


def close_with_title_bar_button(main):
    main.program.click_at(*main.program.title_bar_close_point(CAPTION_PART))


def expect_exit_code_zero(main):
    expect("exit code", main.program.wait_for_exit(), 0)


def exit_with_exit_button(main):
    main.press(EXIT)
    expect_exit_code_zero(main)


def first_start_calculated(run, entries=ROLL):
    """A first start, without a settings file, with `entries` typed and "Расчет" pressed."""
    run.forget_settings()
    main = run.start()
    main.enter_all(entries)
    main.press(CALCULATE)
    return main


def calculate_the_roll_again_and_exit(main, index, text):
    """Field `index` retyped so that the fields hold the roll again, its result, "Выход"."""
    main.retype_field(index, text)
    main.press(CALCULATE)
    main.wait_for_result(ROLL_RESULT)
    exit_with_exit_button(main)


# The scenarios.


def first_start(run, **start):
    run.forget_settings()
    main = run.start(**start)
    expect("fields", main.field_texts(), ("0", "0", "0"))
    expect("window position", main.position(), DEFAULT_POSITION)
    assert not main.result_line()[0], "the result line shows at start"
    assert not os.path.exists(run.settings_file), "the settings file was made before any close"
    exit_with_exit_button(main)


def calculation(run, locale, mark):
    run.forget_settings()
    main = run.start(locale)
    main.enter_all(("1000", "100", "0.5"))
    main.press(CALCULATE)
    main.wait_for_result(f"Остаток материала 1554{mark}3 метр")
    expect("fields", main.field_texts(), ("1000", "100", f"0{mark}5"))
    exit_with_exit_button(main)


def entry_errors(run):
    main = first_start_calculated(run)
    main.wait_for_result(ROLL_RESULT)

    main.click_field(1)
    main.program.press_keys("End", "BackSpace")
    main.wait_for_field(1, "10")
    main.wait_result_hidden()

    main.retype_field(1, "")
    main.press(CALCULATE)
    main.dismiss_message_box("ОШИБКА", "Не корректный ввод")
    assert not main.result_line()[0], "a result shows after a failed calculation"
    calculate_the_roll_again_and_exit(main, 1, "100")


def zero_thickness(run):
    main = first_start_calculated(run, ("1000", "100", "0"))
    main.dismiss_message_box(ERROR_REPORT_CAPTION, "Floating point division by zero.")
    assert not main.result_line()[0], "a result shows after a division by zero"
    calculate_the_roll_again_and_exit(main, 2, "0,5")


def closing_saves(run, close):
    run.forget_settings()
    main = run.start()
    main.enter_all(("1000", "100", "0.5"))
    main.press(CALCULATE)
    main.wait_for_field(2, "0,5")

    moved = (DEFAULT_POSITION[0] + 150, DEFAULT_POSITION[1] + 80)
    grip = main.program.title_bar_point(CAPTION_PART)
    main.program.drag(grip, (grip[0] + 150, grip[1] + 80), lambda: main.position() == moved)

    close(main)
    expect_exit_code_zero(main)
    expect("settings file", run.settings_entries(), [
        ("Param", "Dmax", "1000"),
        ("Param", "Dmin", "100"),
        ("Param", "Dmat", "0,5"),
        ("win", "win_left", str(moved[0])),
        ("win", "win_top", str(moved[1])),
    ])

    again = run.start()
    expect("fields after a new start", again.field_texts(), ("1000", "100", "0,5"))
    expect("window position after a new start", again.position(), moved)
    exit_with_exit_button(again)


# The Linux suite's own: Qt's command line, the window managers, the icon and the menu entry,
# the screen's edge, the scale factor, Wayland.


def command_line_ignored(run):
    run.forget_settings()
    main = run.start(arguments=("-reverse", "-qwindowtitle", "Другое", "-geometry", "100x50+0+0"))
    expect("window position", main.position(), DEFAULT_POSITION)
    width, height = main.program.frame_size(CAPTION_PART)
    assert width > 268 and height > 161, f"the frame is {width}x{height}, smaller than the layout"
    exit_with_exit_button(main)


def command_keys_type_nothing(run):
    main = first_start_calculated(run)
    main.wait_for_result(ROLL_RESULT)
    main.click_field(2)
    main.program.press_keys("End", "alt+Cyrillic_er", "alt+7", "ctrl+Cyrillic_er", "alt+shift+p")
    main.program.press_keys("ctrl+a", "ctrl+x")
    main.wait_for_field(2, "")
    main.wait_result_hidden()
    main.program.press_keys("ctrl+v", "ctrl+v", "ctrl+z")
    main.wait_for_field(2, "0,5")
    exit_with_exit_button(main)


def off_screen_position_brought_back(run):
    run.put_settings("[win]\nwin_left=5000\nwin_top=100\n")
    main = run.start()
    width, height = main.program.frame_size(CAPTION_PART)
    screen_width = int(SCREEN.split("x")[0])
    expect("window position", main.position(), (screen_width - width, 100))
    exit_with_exit_button(main)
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
    exit_with_exit_button(main)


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
    exit_with_exit_button(main)


def installed_program_starts(run):
    """Smoke test of an installed package; the settings file is the machine's own, kept."""
    main = run.start()
    for index in range(len(FIELDS)):
        main.field(index)
    exit_with_exit_button(main)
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


# The Wine suite's own, or a shared one with a Windows step before it.


def first_start_from_shortcut(run):
    shortcut = run.read_shortcut(WINDOWS_SHORTCUT)
    expect("the Start-menu shortcut starts", shortcut, {"target": WINDOWS_PROGRAM})
    first_start(run, target=shortcut["target"])


def calculation_in_the_user_locale(run, locale, mark):
    user_locale = run.user_locale(locale)
    print(f"  Win32 user locale under {locale}: {user_locale}")
    expect("decimal symbol of the user locale", user_locale["decimal"], mark)
    calculation(run, locale, mark)


def former_settings_come_along(run):
    """Entries kept by an older version in the Windows directory are read while the settings
    folder has no file yet; the first close writes them there, and the old file stays as it was."""
    run.forget_settings()
    drive_c = os.path.abspath(os.path.join(os.path.dirname(run.settings_file), "..", ".."))
    former = os.path.join(drive_c, "windows", "options.ini")
    former_text = ("[Param]\nDmax=2000\nDmin=200\nDmat=1\n[win]\nwin_left=300\nwin_top=200\n"
                   "[other]\nkeep=1\n")
    with open(former, "w") as file:
        file.write(former_text)
    try:
        main = run.start()
        expect("fields", main.field_texts(), ("2000", "200", "1"))
        expect("window position", main.position(), (300, 200))
        exit_with_exit_button(main)
        expect("settings file", run.settings_entries(), [
            ("Param", "Dmax", "2000"),
            ("Param", "Dmin", "200"),
            ("Param", "Dmat", "1"),
            ("win", "win_left", "300"),
            ("win", "win_top", "200"),
            ("other", "keep", "1"),
        ])
        with open(former) as file:
            expect("the file in the Windows directory", file.read(), former_text)
    finally:
        os.remove(former)


def shared_scenarios(first, calculate, full_stop):
    """The table of the shared scenarios by name: `first` and `calculate` the suite's first
    start and calculation as (name, scenario), `full_stop` (name, locale) of a locale with a
    full stop as its decimal mark."""
    (first_name, first_scenario), (full_stop_name, full_stop_locale) = first, full_stop
    return {
        first_name: first_scenario,
        "calculation_ru": functools.partial(calculate, locale=RUSSIAN, mark=","),
        f"calculation_{full_stop_name}": functools.partial(calculate, locale=full_stop_locale,
                                                           mark="."),
        "entry_errors": entry_errors,
        "zero_thickness": zero_thickness,
        "closing_saves_exit_button": functools.partial(closing_saves, close=close_with_exit_button),
        "closing_saves_alt_f4": functools.partial(closing_saves, close=close_with_alt_f4),
        "closing_saves_title_bar": functools.partial(closing_saves,
                                                     close=close_with_title_bar_button),
    }
