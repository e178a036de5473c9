# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""What the Python tests share to read the program over the desktop accessibility bus."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401


def pump(seconds):
    """Lets the bus deliver its events for a while."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(test, what, probe, seconds=20.0):
    """Returns probe()'s first true answer, or ends the test saying what never came."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump(0.05)
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    sys.exit(f"{test}: {what} never came")


def application(name="quarnix7"):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(i)
        if child is not None and child.get_name() == name:
            return child
    return None


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def find(node, name, role):
    for child in descendants(node):
        if child.get_name() == name and child.get_role_name() == role:
            return child
    return None


def lines(list_node):
    return [list_node.get_child_at_index(i).get_name() for i in range(list_node.get_child_count())]


def report(test, failures, success):
    """Prints the failures, or the one line of success; returns the exit status."""
    for failure in failures:
        print(f"{test}: {failure}", file=sys.stderr)
    if failures:
        return 1
    print(f"{test}: {success}")
    return 0
