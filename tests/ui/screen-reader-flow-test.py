#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Does the puzzle with the keyboard alone, as a blind user does, and listens on the desktop
accessibility bus to what a screen reader is told: the focus moving to each control, the list's
current line after the list on entering it (again on coming back), a notification after each
press saying what it did, and no decorative picture in the tree.

Run it inside a D-Bus session on an X server with a window manager:
    dbus-run-session -- screen-reader-flow-test.py PROGRAM
"""
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from accessibility_bus import Atspi, GLib, application, descendants, program_running  # noqa: E402
from accessibility_bus import report, wait_for as wait  # noqa: E402
from golden_lines import ANSWER_LINES, FIRST_PRIME_LINE, PRIME_LINE_COUNT  # noqa: E402

events = []


def on_event(event):
    if event.detail1 != 1:
        return
    try:
        source = event.source
        events.append((event.type.split(":")[-1], source.get_role_name(), source.get_name()))
    except GLib.Error:
        pass


def wait_for(what, probe, seconds=20.0):
    return wait("screen-reader-flow-test", what, probe, seconds)


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def main():
    program = sys.argv[1]
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed:focused")
    listener.register("object:state-changed:showing")
    failures = []
    with program_running(program):
        app = wait_for("the program on the bus", application)
        wait_for("the focus in the statement",
                 lambda: ("focused", "text", "Puzzle statement") in events)
        roles = [node.get_role_name() for node in descendants(app)]
        if "image" in roles:
            failures.append("the decorative picture is in the accessibility tree")

        # Each step: the keys, then what the screen reader must be told last, in this order.
        steps = [
            ("Tab", [("focused", "push button", "Find primes")]),
            ("space", [("showing", "notification", f"{PRIME_LINE_COUNT} lines in 3-digit primes")]),
            ("Tab", [("focused", "list", "3-digit primes"),
                     ("focused", "list item", FIRST_PRIME_LINE)]),
            ("Down", [("focused", "list item", "  2 - 137")]),
            ("Tab", [("focused", "list", "Smallest sums")]),
            ("Tab", [("focused", "push button", "Find minimum sum")]),
            ("space", [("showing", "notification",
                        f"{len(ANSWER_LINES)} lines added to Smallest sums")]),
            ("shift+Tab", [("focused", "list", "Smallest sums"),
                           ("focused", "list item", ANSWER_LINES[0])]),
            ("shift+Tab", [("focused", "list", "3-digit primes"),
                           ("focused", "list item", "  2 - 137")]),
        ]
        for keys, expected in steps:
            del events[:]
            key(keys)
            told = lambda: [e for e in events if e[0] == "focused" or e[1] == "notification"]
            try:
                wait_for(f"{expected} after {keys}",
                         lambda: told()[-len(expected):] == expected, seconds=5)
            except SystemExit:
                failures.append(f"after {keys} the screen reader was told {told()}, "
                                f"not {expected} last")
                break

    return report("screen-reader-flow-test", failures,
                  "focus, current lines and both announcements as expected")


if __name__ == "__main__":
    sys.exit(main())
