# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""What the Python tests share to run the program and read it over the desktop accessibility
bus."""
import contextlib
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401


@contextlib.contextmanager
def running(command, environment=None, **options):
    """Runs a command for the span of a with block, and ends it on leaving, however left."""
    process = subprocess.Popen(command, env=environment, **options)
    try:
        yield process
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(10)


def program_running(program):
    """The program, with Qt's accessibility bridge on whether or not a screen reader is."""
    return running([program], dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))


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
