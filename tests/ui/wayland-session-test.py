#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Uses the program as a native Wayland client from outside, as a user on weston does: weston's
scene graph shows its title, app id and client area; the accessibility bus tells where the focus
is and gives both buttons' lines; the focus goes to another Wayland client and comes back
through weston's window switcher, and a context menu opens and closes, and the table stays
through both.

Run it inside a D-Bus session on tools/with-weston:
    tools/with-weston dbus-run-session -- wayland-session-test.py PROGRAM
"""
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from accessibility_bus import (Atspi, application, find, lines, program_running,  # noqa: E402
                              pump, running)
from accessibility_bus import report, wait_for as wait  # noqa: E402
from golden_lines import (ANSWER_LINES, FIRST_PRIME_LINE, LAST_PRIME_LINE,  # noqa: E402
                          PRIME_LINE_COUNT)

TEST = "wayland-session-test"


def wait_for(what, probe, seconds=20.0):
    return wait(TEST, what, probe, seconds)


def scene_graph():
    return subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                          timeout=10).stdout


def popups():
    return scene_graph().count("role xdg_popup")


def toplevel():
    """The program's top-level in weston's scene graph: title, app id, client area."""
    graph = scene_graph()
    found = re.search(r"top-level window '([^']*)' of (\S+?),.*\n.*\n\s*\[opaque: "
                      r"\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]", graph)
    if not found:
        return None
    x1, y1, x2, y2 = (int(v) for v in found.groups()[2:])
    return {"title": found[1], "app_id": found[2], "origin": (x1, y1), "size": (x2 - x1, y2 - y1)}


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def focused(app):
    for role, name in (("text", "Puzzle statement"), ("push button", "Find primes"),
                       ("push button", "Find minimum sum")):
        node = find(app, name, role)
        if node is not None and node.get_state_set().contains(Atspi.StateType.FOCUSED):
            return name
    return None


def frame_active(app):
    frame = find(app, "Quarnix #7", "frame")
    return frame is not None and frame.get_state_set().contains(Atspi.StateType.ACTIVE)


def main():
    program = sys.argv[1]
    scale = int(os.environ.get("WESTON_SCALE", "1"))
    failures = []
    with program_running(program):
        app = wait_for("the program on the accessibility bus", application)
        window = wait_for("the window in weston's scene graph", toplevel)
        if (window["title"], window["app_id"], window["size"]) != (
                "Quarnix #7", "org.quarnix.quarnix7", (630, 355)):
            failures.append(f"weston shows {window}")
        wait_for("the statement focused at start", lambda: focused(app) == "Puzzle statement")

        find_primes = find(app, "Find primes", "push button")
        find_sums = find(app, "Find minimum sum", "push button")
        primes = find(app, "3-digit primes", "list")
        sums = find(app, "Smallest sums", "list")
        Atspi.Action.do_action(find_primes, 0)
        wait_for("the primes", lambda: len(lines(primes)) == PRIME_LINE_COUNT)
        if (lines(primes)[0], lines(primes)[-1]) != (FIRST_PRIME_LINE, LAST_PRIME_LINE):
            failures.append(f"the primes read {lines(primes)[:1]} ... {lines(primes)[-1:]}")

        # Another Wayland client takes the focus; weston's switcher brings it back.
        with running(["weston-simple-shm"], stdout=subprocess.DEVNULL):
            wait_for("the focus going to the other client", lambda: not frame_active(app))
            for _ in range(4):
                xdotool("key", "super+Tab")
                pump(1)
                if frame_active(app):
                    break
            wait_for("the focus coming back", lambda: frame_active(app), seconds=5)

        # A context menu on the statement, opened with the pointer and closed with Escape.
        # weston follows the X pointer by its moves, so the pointer goes to the corner first.
        x, y = window["origin"]
        target = [str((x + 140) * scale), str((y + 100) * scale)]
        xdotool("mousemove", "0", "0", "sleep", "0.1", "mousemove", "1", "1", "sleep", "0.1",
                "mousemove", "0", "0", "sleep", "0.1", "mousemove", *target, "sleep", "0.3",
                "click", "3")
        wait_for("the context menu", lambda: popups() == 1)
        xdotool("key", "Escape")
        wait_for("the menu closing", lambda: popups() == 0)

        Atspi.Action.do_action(find_sums, 0)
        wait_for("the answer", lambda: len(lines(sums)) >= len(ANSWER_LINES), seconds=5)
        if lines(sums) != ANSWER_LINES:
            failures.append(f"after the round trip and the menu the sums read {lines(sums)}")

    return report(TEST, failures,
                  f"title, app id, 630x355, focus, both buttons' lines, a round trip through "
                  f"another client and a context menu, at scale {scale}")


if __name__ == "__main__":
    sys.exit(main())
