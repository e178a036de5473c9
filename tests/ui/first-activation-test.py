#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The window's first activation comes before the first press, wherever the focus comes from:
on an X server with no window manager, where the focus arrives only after a click has been
handled, and when a window manager starts after a press and then activates the window. Either
way the table the first press filled must still be there for the second.

Run it inside a D-Bus session on an X server with no window manager, with the program in
QUARNIX7:
    QUARNIX7=PROGRAM tools/harness/with-x --no-wm dbus-run-session -- first-activation-test.py CASE
"""
import subprocess

from accessibility_bus import BUTTON, Atspi, application, find, lines
from desktop_test import DesktopTestCase, main, xdotool
from golden_lines import ANSWER_LINES, PRIME_LINE_COUNT


class FirstActivationTest(DesktopTestCase):
    def setUp(self):
        if subprocess.run(["wmctrl", "-m"], capture_output=True).returncode == 0:
            self.fail("a window manager runs already; this test needs a session without one")
        self.start_program()
        app = self.wait_for("the program on the bus", application)
        self.window = self.wait_for("the window", lambda: find(app, "Quarnix #7", "frame"))
        self.primes = self.wait_for("the primes list", lambda: find(self.window, "3-digit primes", "list"))
        self.sums = self.wait_for("the sums list", lambda: find(self.window, "Smallest sums", "list"))

    def button(self, name):
        return self.wait_for(name, lambda: find(self.window, name, BUTTON))

    def click(self, name):
        """A click in the middle of the button, through the X server, as the user's hand."""
        extents = Atspi.Component.get_extents(self.button(name), Atspi.CoordType.SCREEN)
        # One connection to the X server, which takes the move before the click. (A move
        # --sync to where the pointer already is waits for a motion that never comes.)
        xdotool("mousemove", str(extents.x + extents.width // 2),
                str(extents.y + extents.height // 2), "click", "1")

    def wait_for_lines(self, node, count):
        self.wait_for(lambda: f"{count} lines (there are {len(lines(node))})",
                      lambda: len(lines(node)) == count)

    def test_both_presses_by_the_pointer_give_their_lines(self):
        self.click("Find primes")
        self.wait_for_lines(self.primes, PRIME_LINE_COUNT)
        self.click("Find minimum sum")
        self.wait_for_lines(self.sums, len(ANSWER_LINES))
        self.click("Find minimum sum")
        self.wait_for_lines(self.sums, 2 * len(ANSWER_LINES))
        self.assertEqual(lines(self.sums), ANSWER_LINES * 2)
        self.assertEqual(len(lines(self.primes)), PRIME_LINE_COUNT)

    def test_a_window_manager_that_activates_the_window_after_a_press_keeps_the_table(self):
        Atspi.Action.do_action(self.button("Find primes"), 0)
        self.wait_for_lines(self.primes, PRIME_LINE_COUNT)
        self.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        self.wait_for("the window manager",
                      lambda: subprocess.run(["wmctrl", "-m"], capture_output=True).returncode == 0)
        xdotool("search", "--sync", "--name", "^Quarnix #7$", "windowactivate", "--sync")
        self.wait_for("the window's activation",
                      lambda: self.window.get_state_set().contains(Atspi.StateType.ACTIVE))
        Atspi.Action.do_action(self.button("Find minimum sum"), 0)
        self.wait_for_lines(self.sums, len(ANSWER_LINES))
        self.assertEqual(lines(self.sums), ANSWER_LINES)


if __name__ == "__main__":
    main()
