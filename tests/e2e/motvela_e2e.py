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
import os
import subprocess
import sys
import tempfile
import traceback

from desktop_session import WAYLAND, WAYLAND_WITH_XWAYLAND, X11, DesktopSession
from scenarios import (CAPTION, CAPTION_PART, FIELDS, RUSSIAN, SCREEN, Run, Window, calculation,
                       command_keys_type_nothing, command_line_ignored, first_start,
                       installed_program_starts, maximise_without_resize,
                       off_screen_position_brought_back, position_in_screen_pixels,
                       shared_scenarios, wayland_alone_keeps_the_stored_position,
                       window_names_its_menu_entry, xwayland_preferred)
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
