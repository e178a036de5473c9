# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""What the tests on tools/harness/with-weston read of weston and send through the X server it runs on."""
import re
import subprocess

from allowance import allowance
from desktop_test import xdotool


def scene_graph():
    return subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                          timeout=allowance(60)).stdout


def popups():
    return scene_graph().count("role xdg_popup")


def toplevels():
    """The titles of the top-level windows in weston's scene graph."""
    return re.findall(r"top-level window '([^']*)'", scene_graph())


def toplevel():
    """The first top-level window in weston's scene graph: title, app id and client area."""
    found = re.search(r"top-level window '([^']*)' of (\S+?),.*\n.*\n\s*\[opaque: "
                      r"\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]", scene_graph())
    if not found:
        return None
    x1, y1, x2, y2 = (int(v) for v in found.groups()[2:])
    return {"title": found[1], "app_id": found[2], "origin": (x1, y1), "size": (x2 - x1, y2 - y1)}


def move_pointer(x, y):
    """Moves weston's pointer to (x, y) on the X screen. weston follows the X pointer by its
    moves from where it first saw it, so the pointer goes to the corner first, where both
    stop."""
    xdotool("mousemove", "0", "0", "sleep", "0.1", "mousemove", "1", "1", "sleep", "0.1",
            "mousemove", "0", "0", "sleep", "0.1", "mousemove", str(x), str(y), "sleep", "0.3")
