#!/usr/bin/python3
"""End-to-end scenarios of the installed Windows program under Wine: the Linux suite's cases, in
one private X session with openbox, driven only with keys and clicks, read back through Win32.

    motvela_wine_e2e.py --probe window_probe.exe --settings-dir DIR [SCENARIO ...]
    motvela_wine_e2e.py --list

WINEPREFIX names the prefix the program is installed in, with a wineserver running for it; DIR
is the prefix's settings folder (drive_c/ProgramData/Motvela). No scenario given: all of them.
"""

import os
import sys
import tempfile
import traceback

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, ".."), os.path.join(here, "..", "..", "support")]

from desktop_session import DesktopSession, wait_until  # noqa: E402
from scenario_suite import report, scenario_arguments  # noqa: E402
from scenarios import (CAPTION, FIELDS, RUSSIAN, SCREEN, WINDOWS_PROGRAM, Run,  # noqa: E402
                       Window, calculation_in_the_user_locale, first_start_from_shortcut,
                       former_settings_come_along, shared_scenarios)
from wine_desktop import WindowProbe, WineProgram  # noqa: E402

# The C locale is English (United States) to Wine: a full stop as the decimal symbol.
ENGLISH = "C.UTF-8"
MESSAGE_BOX = "#32770"  # the Win32 class of every dialog, MessageBoxW's among them
# A start may also start Wine's own services, which on a busy machine takes its time.
START_TIMEOUT = 30.0


def of_class(controls, kind):
    return [c for c in controls if c["class"].lower() == kind]


class MainWindow(Window):
    """The calculator's window as Win32 describes it; each look asks the probe afresh."""

    def __init__(self, program):
        """Waits until the window is in front with the focus in the first field, where the
        keys typed next go."""
        self.program = program
        self.program.window(CAPTION, timeout=START_TIMEOUT)
        wait_until(lambda: self.program.window(CAPTION)["foreground"] and self.field(0)["focused"],
                   "the window in front with the focus in the first field",
                   describe=self.program.describe)

    def _controls(self):
        return self.program.window(CAPTION)["controls"]

    def field(self, index):
        # By place, top to bottom, as the captions beside them are.
        fields = sorted(of_class(self._controls(), "edit"), key=lambda c: c["rect"][1])
        assert len(fields) == len(FIELDS), f"expected {len(FIELDS)} fields, found {fields}"
        return fields[index]

    def button(self, caption):
        found = [c for c in of_class(self._controls(), "button") if c["text"] == caption]
        assert len(found) == 1, f"expected one button \"{caption}\", found {len(found)}"
        return found[0]

    def field_text(self, index):
        return self.field(index)["text"]

    def result_line(self):
        # The one label that is not a field's caption.
        labels = [c for c in of_class(self._controls(), "static") if c["text"] not in FIELDS]
        assert len(labels) == 1, f"expected one result label, found {labels}"
        return labels[0]["visible"], labels[0]["text"]

    def position(self):
        left, top, _, _ = self.program.window(CAPTION)["rect"]
        return left, top

    def dismiss_message_box(self, caption, text):
        """Waits for the program's message box, checks its text and clicks its only button."""
        program = self.program
        box = program.window(caption, MESSAGE_BOX)
        texts = [c["text"] for c in of_class(box["controls"], "static") if c["text"]]
        assert text in texts, f"message box \"{caption}\" shows {texts}, expected \"{text}\""
        print(f"  message box {caption!r}: {texts!r}")
        assert not program.window(CAPTION)["enabled"], "the main window takes input under the box"
        buttons = of_class(box["controls"], "button")
        assert len(buttons) == 1, f"message box \"{caption}\" has {len(buttons)} buttons"
        program.click(buttons[0])
        program.window_gone(caption, MESSAGE_BOX)
        assert program.is_running(), "the program ended when its message box was dismissed"
        wait_until(lambda: program.window(CAPTION)["enabled"],
                   "the main window to take input again", describe=program.describe)


class WineRun(Run):
    """One scenario's world: the shared desktop and probe, the program, its settings file."""

    def __init__(self, session, probe, settings_dir, log_dir):
        super().__init__(session, settings_dir, log_dir)
        self.probe = probe

    def start(self, locale=RUSSIAN, target=WINDOWS_PROGRAM):
        program = WineProgram(self.session, self.probe, target, locale,
                              os.path.join(self.log_dir, "program.log"))
        self.programs.append(program)
        return MainWindow(program)

    def read_shortcut(self, shortcut):
        """What the probe reads of a shortcut file: {"target": the program it starts}."""
        return self.probe.ask("shortcut", shortcut)

    def user_locale(self, locale):
        """The user locale and decimal symbol Win32 gives a process started in that locale."""
        return self.probe.ask_once("locale", environment={"LANG": locale, "LC_ALL": locale})


SCENARIOS = {
    **shared_scenarios(("first_start_from_shortcut", first_start_from_shortcut),
                       calculation_in_the_user_locale, ("en", ENGLISH)),
    "former_settings_come_along": former_settings_come_along,
}


def run_scenario(name, session, probe, settings_dir):
    with tempfile.TemporaryDirectory(prefix="motvela-wine-e2e-logs-") as log_dir:
        run = WineRun(session, probe, settings_dir, log_dir)
        try:
            SCENARIOS[name](run)
        except Exception:
            traceback.print_exc()
            print("--- desktop session log ---\n" + session.log_tail())
            program_log = os.path.join(log_dir, "program.log")
            if os.path.exists(program_log):
                with open(program_log, errors="replace") as log:
                    print("--- program output ---\n" + log.read())
            return False
        finally:
            run.close_all()
    print(f"{name}: passed")
    return True


def main():
    arguments = scenario_arguments(__doc__, SCENARIOS, {
        "--probe": "window_probe.exe, as a Unix path",
        "--settings-dir": "the prefix's settings folder, as a Unix path",
    })
    # One session for all: Wine's desktop process stays bound to the X display it started on.
    failed = []
    with tempfile.TemporaryDirectory(prefix="motvela-wine-e2e-") as log_dir:
        with DesktopSession(screen=f"{SCREEN}x24", window_manager="openbox") as session:
            probe = WindowProbe(session, arguments.probe, os.path.join(log_dir, "probe.log"))
            try:
                for name in arguments.scenarios:
                    print(f"{name}:")
                    if not run_scenario(name, session, probe, arguments.settings_dir):
                        failed.append(name)
            finally:
                probe.close()
    return report(failed, len(arguments.scenarios))


if __name__ == "__main__":
    sys.exit(main())
