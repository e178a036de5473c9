#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Uses the program as a native Wayland client from outside, as a user on weston does: weston's
scene graph shows its title, app id and client area; the accessibility bus tells where the focus
is and gives both buttons' lines; the focus goes to another Wayland client and comes back
through weston's window switcher, and a context menu opens and closes, and the table stays
through both.

Run it inside a D-Bus session on tools/harness/with-weston, with the program in QUARNIX7:
    QUARNIX7=PROGRAM tools/harness/with-weston dbus-run-session -- wayland-session-test.py
"""
import os
import subprocess
import time

import build_facts
from accessibility_bus import BUTTON, Atspi, application, find, lines, pump
from allowance import allowance
from desktop_test import DesktopTestCase, main, xdotool
from golden_lines import ANSWER_LINES, FIRST_PRIME_LINE, LAST_PRIME_LINE, PRIME_LINE_COUNT
from weston import move_pointer, popups, toplevel, toplevels


def focused(app):
    for role, name in (("text", "Puzzle statement"), (BUTTON, "Find primes"),
                       (BUTTON, "Find minimum sum")):
        node = find(app, name, role)
        if node is not None and node.get_state_set().contains(Atspi.StateType.FOCUSED):
            return name
    return None


def frame_active(app):
    frame = find(app, "Quarnix #7", "frame")
    return frame is not None and frame.get_state_set().contains(Atspi.StateType.ACTIVE)


class WaylandSessionTest(DesktopTestCase):
    def test_a_session_on_weston(self):
        scale = int(os.environ.get("WESTON_SCALE", "1"))
        self.start_program()
        app = self.wait_for("the program on the accessibility bus", application)
        window = self.wait_for("the window in weston's scene graph", toplevel)
        self.assertEqual((window["title"], window["app_id"], window["size"]),
                         ("Quarnix #7", build_facts.read()["QUARNIX_APP_ID"], (630, 355)))
        self.wait_for("the statement focused at start",
                      lambda: focused(app) == "Puzzle statement")

        primes = find(app, "3-digit primes", "list")
        sums = find(app, "Smallest sums", "list")
        Atspi.Action.do_action(find(app, "Find primes", BUTTON), 0)
        self.wait_for("the primes", lambda: len(lines(primes)) == PRIME_LINE_COUNT)
        self.assertEqual((lines(primes)[0], lines(primes)[-1]),
                         (FIRST_PRIME_LINE, LAST_PRIME_LINE))

        # Another Wayland client takes the focus; weston's switcher brings it back.
        other = self.start(["weston-simple-shm"], stdout=subprocess.DEVNULL)
        self.wait_for("the focus going to the other client", lambda: not frame_active(app))
        # Each press switches once more: the next waits for the last one's switch, which under
        # emulation comes seconds later, or the two would switch there and back.
        for _ in range(4):
            xdotool("key", "super+Tab")
            deadline = time.monotonic() + allowance(10)
            while not frame_active(app) and time.monotonic() < deadline:
                pump(0.05)
            if frame_active(app):
                break
        self.wait_for("the focus coming back", lambda: frame_active(app), seconds=30)
        # Gone from the screen before the click, so that the menu's click meets the program's
        # window alone, and a failure to open the menu is not a window closing under it.
        other.terminate()
        other.wait(timeout=allowance(30))
        self.wait_for(lambda: f"the other client's window gone (weston shows {toplevels()})",
                      lambda: toplevels() == ["Quarnix #7"])

        # A context menu on the statement, opened with the pointer and closed with Escape.
        x, y = window["origin"]
        move_pointer((x + 140) * scale, (y + 100) * scale)
        xdotool("click", "3")
        self.wait_for(lambda: f"the context menu (weston shows {toplevels()})",
                      lambda: popups() == 1)
        xdotool("key", "Escape")
        self.wait_for("the menu closing", lambda: popups() == 0)

        Atspi.Action.do_action(find(app, "Find minimum sum", BUTTON), 0)
        self.wait_for("the answer", lambda: len(lines(sums)) >= len(ANSWER_LINES), seconds=30)
        self.assertEqual(lines(sums), ANSWER_LINES, "after the round trip and the menu")


if __name__ == "__main__":
    main()
