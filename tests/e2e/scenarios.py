"""The end-to-end scenarios both programs share, the Linux one over AT-SPI and the Windows one
under Wine over the window probe, written against one small driver interface:

    Window    what a scenario sees of the main window: field(index) and button(caption) as
              the driver's controls, field_text(index), result_line() as (showing, text),
              position(), and dismiss_message_box(caption, text); its `program` clicks a
              control, types, presses keys, drags the title bar and gives the exit code.
    Run       one scenario's world: start(...) gives a Window, and the settings file.

Each suite implements the two (motvela_e2e.py, win32/motvela_wine_e2e.py) and adds scenarios
of its own.
"""

import functools
import os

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


# The scenarios.


def first_start(run, **start):
    run.forget_settings()
    main = run.start(**start)
    expect("fields", main.field_texts(), ("0", "0", "0"))
    expect("window position", main.position(), DEFAULT_POSITION)
    assert not main.result_line()[0], "the result line shows at start"
    assert not os.path.exists(run.settings_file), "the settings file was made before any close"
    main.press(EXIT)
    expect_exit_code_zero(main)


def calculation(run, locale, mark):
    run.forget_settings()
    main = run.start(locale)
    main.enter_all(("1000", "100", "0.5"))
    main.press(CALCULATE)
    main.wait_for_result(f"Остаток материала 1554{mark}3 метр")
    expect("fields", main.field_texts(), ("1000", "100", f"0{mark}5"))
    main.press(EXIT)
    expect_exit_code_zero(main)


def entry_errors(run):
    run.forget_settings()
    main = run.start()
    main.enter_all(("1000", "100", "0,5"))
    main.press(CALCULATE)
    main.wait_for_result("Остаток материала 1554,3 метр")

    main.click_field(1)
    main.program.press_keys("End", "BackSpace")
    main.wait_for_field(1, "10")
    main.wait_result_hidden()

    main.retype_field(1, "")
    main.press(CALCULATE)
    main.dismiss_message_box("ОШИБКА", "Не корректный ввод")
    assert not main.result_line()[0], "a result shows after a failed calculation"

    main.retype_field(1, "100")
    main.press(CALCULATE)
    main.wait_for_result("Остаток материала 1554,3 метр")
    main.press(EXIT)
    expect_exit_code_zero(main)


def zero_thickness(run):
    run.forget_settings()
    main = run.start()
    main.enter_all(("1000", "100", "0"))
    main.press(CALCULATE)
    main.dismiss_message_box(ERROR_REPORT_CAPTION, "Floating point division by zero.")
    assert not main.result_line()[0], "a result shows after a division by zero"

    main.retype_field(2, "0,5")
    main.press(CALCULATE)
    main.wait_for_result("Остаток материала 1554,3 метр")
    main.press(EXIT)
    expect_exit_code_zero(main)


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
    again.press(EXIT)
    expect_exit_code_zero(again)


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
