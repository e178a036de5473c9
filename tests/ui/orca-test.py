#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Does the puzzle with the keyboard alone under the Orca screen reader, and checks what Orca
said: each press's announcement, and on entering a list its name, its size and its current
line, again on coming back to it.

Orca speaks through speech-dispatcher, started first with only its dummy output module (Orca
hangs at start without one). What Orca says is read from its debug file once it has ended.

Run it inside a D-Bus session on an X server with a window manager:
    dbus-run-session -- orca-test.py PROGRAM
"""
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from accessibility_bus import (Atspi, GLib, application, program_running, pump,  # noqa: E402
                              report, running)
from accessibility_bus import wait_for as wait  # noqa: E402
from golden_lines import ANSWER_LINES, FIRST_PRIME_LINE, PRIME_LINE_COUNT  # noqa: E402

TEST = "orca-test"
events = []


def on_event(event):
    if event.detail1 != 1:
        return
    try:
        if event.type.endswith("focused") or event.source.get_role_name() == "notification":
            events.append(event.source.get_name())
    except GLib.Error:
        pass


def wait_for(what, probe, seconds=20.0):
    return wait(TEST, what, probe, seconds)


def spoken(debug_file):
    said = []
    with open(debug_file, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            found = re.search(r" - SPEECH OUTPUT: '(.*)' ?\{", line)
            if found:
                said.append(found[1])
    return said


def main():
    program = sys.argv[1]
    work = tempfile.mkdtemp(prefix="orca-test-")
    with open(os.path.join(work, "speechd.conf"), "w") as conf:
        conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    debug_file = os.path.join(work, "orca.out")
    # Ended in reverse order: the program, then Orca, which writes out its debug file as it
    # ends, then speech-dispatcher.
    with running(["speech-dispatcher", "-C", work, "-t", "0", "-s"],
                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), \
            running(["orca", "-u", os.path.join(work, "prefs"), "--debug-file", debug_file],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL):
        # Orca takes some seconds to start, many more on a busy machine.
        wait_for("Orca on the accessibility bus", lambda: application("orca"), seconds=60)
        listener = Atspi.EventListener.new(on_event)
        listener.register("object:state-changed:focused")
        listener.register("object:state-changed:showing")
        with program_running(program):
            wait_for("the statement's focus", lambda: "Puzzle statement" in events)
            # Each key, then the name of the last object the program must report; Orca, which
            # hears the same events, is given a moment more.
            steps = [
                ("Tab", "Find primes"),
                ("space", f"{PRIME_LINE_COUNT} lines in 3-digit primes"),
                ("Tab", FIRST_PRIME_LINE),
                ("Down", "  2 - 137"),
                ("Tab", "Smallest sums"),
                ("Tab", "Find minimum sum"),
                ("space", f"{len(ANSWER_LINES)} lines added to Smallest sums"),
                ("shift+Tab", ANSWER_LINES[0]),
                ("shift+Tab", "  2 - 137"),
            ]
            for key, last in steps:
                del events[:]
                subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
                wait_for(f"{last!r} after {key}", lambda: events[-1:] == [last], seconds=10)
                pump(1)
        pump(1)

    said = spoken(debug_file)
    expected = [
        "Find primes push button.",
        f"notification {PRIME_LINE_COUNT} lines in 3-digit primes.",
        "3-digit primes.", f"List with {PRIME_LINE_COUNT} items.", f"{FIRST_PRIME_LINE}.",
        "  2 - 137.",
        "Smallest sums.",
        "Find minimum sum push button.",
        f"notification {len(ANSWER_LINES)} lines added to Smallest sums.",
        "Smallest sums.", f"List with {len(ANSWER_LINES)} items.", f"{ANSWER_LINES[0]}.",
        "3-digit primes.", f"List with {PRIME_LINE_COUNT} items.", "  2 - 137.",
    ]
    failures = []
    position = 0
    for phrase in expected:
        try:
            position = said.index(phrase, position) + 1
        except ValueError:
            failures.append(f"Orca never said {phrase!r} after {said[position - 1:position]}; "
                            f"it said {said}")
            break
    return report(TEST, failures, f"Orca said all {len(expected)} phrases in order")


if __name__ == "__main__":
    sys.exit(main())
