#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Reads the running program through the desktop accessibility bus, as a screen reader does:
every control by its name and role, the statement's text and where its lines are, the status
notice, and every list line after pressing both buttons through their accessible actions.

Run it inside a D-Bus session on an X server, with the program in QUARNIX7:
    QUARNIX7=PROGRAM dbus-run-session -- screen-reader-test.py
"""
from accessibility_bus import BUTTON, Atspi, application, descendants, find, lines
from desktop_test import DesktopTestCase, main
from golden_lines import (ANSWER_LINES, FIRST_PRIME_LINE, LAST_PRIME_LINE, PRIME_LINE_COUNT,
                          STATEMENT_START)

CONTROLS = [
    ("Puzzle statement", "text"),
    ("Find primes", BUTTON),
    ("Find minimum sum", BUTTON),
    ("3-digit primes", "list"),
    ("Smallest sums", "list"),
    ("Status", "status bar"),
]


class ScreenReaderTest(DesktopTestCase):
    def setUp(self):
        self.start_program()
        app = self.wait_for("the program on the bus", application)
        window = self.wait_for("the window", lambda: find(app, "Quarnix #7", "frame"))
        self.controls = {}
        for name, role in CONTROLS:
            self.controls[name] = self.wait_for(f"{name} ({role})",
                                                lambda: find(window, name, role))

    def test_the_statement_reads_line_by_line_where_it_is_drawn(self):
        statement = self.controls["Puzzle statement"]
        text = Atspi.Text.get_text(statement, 0, Atspi.Text.get_character_count(statement))
        self.assertTrue(text.startswith(STATEMENT_START), text[:80])
        # A screen reader's review reads by line, and a magnifier follows the caret, from where
        # each character is said to be: each line starts lower than the one before.
        tops = []
        start = 0
        for line in text.split("\n"):
            extents = Atspi.Text.get_character_extents(statement, start, Atspi.CoordType.SCREEN)
            tops.append(extents.y)
            start += len(line) + 1
        self.assertEqual(len(tops), 11)
        self.assertEqual(tops, sorted(set(tops)), "where each line is said to start")

    def test_the_status_notice_reads(self):
        status = self.controls["Status"]
        self.assertTrue(any(node.get_name().startswith("Press") for node in descendants(status)))

    def test_both_presses_give_their_lines(self):
        for button in ("Find primes", "Find minimum sum"):
            Atspi.Action.do_action(self.controls[button], 0)
        sums = self.controls["Smallest sums"]
        self.wait_for("the answer", lambda: len(lines(sums)) == len(ANSWER_LINES))
        primes = lines(self.controls["3-digit primes"])
        self.assertEqual((len(primes), primes[0], primes[-1]),
                         (PRIME_LINE_COUNT, FIRST_PRIME_LINE, LAST_PRIME_LINE))
        self.assertEqual(lines(sums), ANSWER_LINES)


if __name__ == "__main__":
    main()
