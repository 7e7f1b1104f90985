"""What every suite of named scenarios run in one go shares (the Wine end-to-end suite, the
Windows installer suite): the command line, with --list for the names, the options a run needs
and the scenarios to run, none meaning all; and the last line, how many failed."""

import argparse
import sys


def scenario_arguments(doc, scenarios, needed):
    """The parsed command line of the suite `doc` describes; `needed` maps each option a run
    needs to its help. With --list, prints the names and exits."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--list", action="store_true", help="print the scenario names")
    for option, help_text in needed.items():
        parser.add_argument(option, help=help_text)
    parser.add_argument("scenarios", nargs="*", choices=[[], *scenarios])
    arguments = parser.parse_args()
    if arguments.list:
        print("\n".join(scenarios))
        sys.exit(0)
    if not all(getattr(arguments, option[2:].replace("-", "_")) for option in needed):
        options = list(needed)
        parser.error(f"{', '.join(options[:-1])} and {options[-1]} are needed")
    arguments.scenarios = arguments.scenarios or list(scenarios)
    return arguments


def report(failed, count):
    """Prints the run's last line; gives its exit code."""
    print(f"{len(failed)} of {count} scenarios failed: {', '.join(failed)}" if failed
          else f"all {count} scenarios passed")
    return 1 if failed else 0
