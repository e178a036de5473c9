# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Reading the program over the desktop accessibility bus, as a screen reader does."""
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401

# The name the accessibility bus gives a push button's role on this machine: "push button" in
# at-spi2-core 2.46 (Debian 12), "button" from 2.56 (Debian 13).
BUTTON = Atspi.role_get_name(Atspi.Role.PUSH_BUTTON)


def pump(seconds):
    """Lets the bus deliver its events for a while."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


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


class EventRecorder:
    """Keeps (kind, role, name) of every object that takes the focus or starts showing, and
    ("announced", role, words) of every announcement (Qt 6.8 and later)."""

    def __init__(self):
        self.events = []
        self.unread = []  # (event type, error) of events whose object could not be asked
        self._listener = Atspi.EventListener.new(self._heard)
        for kind in ("focused", "showing"):
            self._listener.register(f"object:state-changed:{kind}")
        self._listener.register("object:announcement")

    def _heard(self, event):
        try:
            source = event.source
            if event.type == "object:announcement":
                self.events.append(("announced", source.get_role_name(), str(event.any_data)))
            elif event.detail1 == 1:
                self.events.append((event.type.split(":")[-1], source.get_role_name(),
                                    source.get_name()))
        except GLib.Error as error:
            self.unread.append((event.type, error.message))

    def told(self):
        """What a screen reader is told of: focus, and what is announced, by a notification
        starting to show or by an announcement, each as ("announced", role, words)."""
        return [("announced", role, name) if kind == "showing" else (kind, role, name)
                for kind, role, name in self.events
                if kind in ("focused", "announced") or role == "notification"]

    def clear(self):
        del self.events[:]
