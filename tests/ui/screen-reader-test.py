#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Reads the running program through the desktop accessibility bus, as a screen reader does:
every control by its name and role, the statement's text, the status notice, and every list
line after pressing both buttons through their accessible actions.

Run it inside a D-Bus session on an X server: dbus-run-session -- screen-reader-test.py PROGRAM
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from accessibility_bus import (Atspi, application, descendants, find, lines,  # noqa: E402
                              program_running)
from accessibility_bus import report, wait_for as wait  # noqa: E402
from golden_lines import (ANSWER_LINES, FIRST_PRIME_LINE, LAST_PRIME_LINE,  # noqa: E402
                          PRIME_LINE_COUNT, STATEMENT_START)


def wait_for(what, probe):
    return wait("screen-reader-test", f"{what} on the accessibility bus", probe)


def main():
    program = sys.argv[1]
    failures = []
    with program_running(program):
        app = wait_for("the program", application)
        window = wait_for("the window", lambda: find(app, "Quarnix #7", "frame"))
        controls = {
            ("Puzzle statement", "text"): None,
            ("Find primes", "push button"): None,
            ("Find minimum sum", "push button"): None,
            ("3-digit primes", "list"): None,
            ("Smallest sums", "list"): None,
            ("Status", "status bar"): None,
        }
        for name, role in controls:
            controls[name, role] = wait_for(f"{name} ({role})", lambda: find(window, name, role))

        statement = controls["Puzzle statement", "text"]
        text = Atspi.Text.get_text(statement, 0, Atspi.Text.get_character_count(statement))
        if not text.startswith(STATEMENT_START):
            failures.append(f"the statement reads {text[:80]!r}")
        # A screen reader's review reads by line, and a magnifier follows the caret, from where
        # each character is said to be: the start of each line lower than the one before.
        tops = []
        start = 0
        for line in text.split("\n"):
            extents = Atspi.Text.get_character_extents(statement, start, Atspi.CoordType.SCREEN)
            tops.append(extents.y)
            start += len(line) + 1
        if len(tops) != 11 or any(lower <= upper for upper, lower in zip(tops, tops[1:])):
            failures.append(f"the statement's lines are said to start at y = {tops}")
        status = controls["Status", "status bar"]
        if not any(node.get_name().startswith("Press") for node in descendants(status)):
            failures.append("the status notice cannot be read")

        for button in ("Find primes", "Find minimum sum"):
            Atspi.Action.do_action(controls[button, "push button"], 0)
        primes = controls["3-digit primes", "list"]
        sums = controls["Smallest sums", "list"]
        wait_for("the answer", lambda: len(lines(sums)) == 3)
        found = lines(primes)
        if (len(found), found[:1], found[-1:]) != (PRIME_LINE_COUNT, [FIRST_PRIME_LINE],
                                                   [LAST_PRIME_LINE]):
            failures.append(f"the primes read {found[:2]} ... {found[-1:]} ({len(found)} lines)")
        if lines(sums) != ANSWER_LINES:
            failures.append(f"the sums read {lines(sums)}")

    return report("screen-reader-test", failures,
                  "every control, the statement and its 11 lines' places, the notice and 86 list lines read")


if __name__ == "__main__":
    sys.exit(main())
