#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Does the puzzle with the keyboard alone, as a blind user does, and listens on the desktop
accessibility bus to what a screen reader is told: the focus moving to each control, the list's
current line after the list on entering it (again on coming back), after each press what it
did (a notification shown, or on Qt 6.8 an announcement), each of them once, and no decorative
picture in the tree.

Run it inside a D-Bus session on an X server with a window manager, with the program in
QUARNIX7:
    QUARNIX7=PROGRAM dbus-run-session -- screen-reader-flow-test.py
"""

from accessibility_bus import BUTTON, Atspi, EventRecorder, application, descendants, find
from desktop_test import DesktopTestCase, main, xdotool
from golden_lines import ANNOUNCEMENTS, ANSWER_LINES, FIRST_PRIME_LINE

# Each step: the keys, then what a screen reader must be told last, in this order.
STEPS = [
    ("Tab", [("focused", BUTTON, "Find primes")]),
    ("space", [("announced", "notification", ANNOUNCEMENTS["primes"])]),
    ("Tab", [("focused", "list", "3-digit primes"), ("focused", "list item", FIRST_PRIME_LINE)]),
    ("Down", [("focused", "list item", "  2 - 137")]),
    ("Tab", [("focused", "list", "Smallest sums")]),
    ("Tab", [("focused", BUTTON, "Find minimum sum")]),
    ("space", [("announced", "notification", ANNOUNCEMENTS["sums"])]),
    ("shift+Tab", [("focused", "list", "Smallest sums"),
                   ("focused", "list item", ANSWER_LINES[0])]),
    ("shift+Tab", [("focused", "list", "3-digit primes"), ("focused", "list item", "  2 - 137")]),
]


class ScreenReaderFlowTest(DesktopTestCase):
    def test_the_puzzle_with_the_keyboard_alone(self):
        recorder = EventRecorder()
        self.start_program()
        app = self.wait_for("the program on the bus", application)
        self.wait_for(lambda: self.statement_focus(app, recorder),
                      lambda: ("focused", "text", "Puzzle statement") in recorder.events)
        roles = [node.get_role_name() for node in descendants(app)]
        self.assertNotIn("image", roles, "the decorative picture is in the accessibility tree")

        for keys, expected in STEPS:
            with self.subTest(keys=keys, expected=expected):
                recorder.clear()
                xdotool("key", "--clearmodifiers", keys)
                self.wait_for(lambda: f"{expected} last after {keys}, of {recorder.told()},",
                              lambda: recorder.told()[-len(expected):] == expected, seconds=30)
                # A screen reader names each object as it is told of it: told twice, it is
                # named twice ("1 - 127. 3-digit primes. 1 - 127").
                told = recorder.told()
                self.assertEqual([e for e in told if told.count(e) > 1], [],
                                 f"told more than once after {keys}, of {told}")

    @staticmethod
    def statement_focus(app, recorder):
        """What a failure to hear of the first focus says: what was heard, and where the tree
        has the focus."""
        statement = find(app, "Puzzle statement", "text")
        focused = statement is not None and statement.get_state_set().contains(
            Atspi.StateType.FOCUSED)
        return (f"the focus in the statement (heard {recorder.events}, unread {recorder.unread};"
                f" the statement is {'' if focused else 'not '}focused in the tree)")


if __name__ == "__main__":
    main()
