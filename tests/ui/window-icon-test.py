#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Waits until the X window's _NET_WM_ICON holds exactly the pixels of the program's icon.

A window manager may put an icon of its own on a window that sets none (openbox does, and
replaces it with the program's a moment after mapping), so a size alone proves nothing.

usage: window-icon-test.py WINDOW-ID ICON.bmp   (a 32-bit bitmap with an alpha channel)
"""
import struct
import subprocess
import sys
import time

from allowance import allowance


def bitmap_argb(path):
    data = open(path, "rb").read()
    pixels_at, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 32:
        sys.exit(f"window-icon-test: {path} is not a 32-bit bitmap")
    rows = []
    for row in range(abs(height)):
        offset = pixels_at + row * width * 4
        rows.append([b | g << 8 | r << 16 | a << 24
                     for b, g, r, a in struct.iter_unpack("<BBBB", data[offset:offset + width * 4])])
    if height > 0:
        rows.reverse()
    return [width, abs(height)] + [pixel for row in rows for pixel in row]


def window_icon(window):
    shown = subprocess.run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"],
                           capture_output=True, text=True).stdout
    if "=" not in shown:
        return []
    return [int(value) for value in shown.split("=", 1)[1].replace(",", " ").split()]


def same_pixel(shown, expected):
    """Equal alpha, and colours equal once premultiplied by it: Qt keeps a window icon
    premultiplied, which rounds the colour of a partly transparent pixel."""
    if shown >> 24 != expected >> 24:
        return False
    alpha = expected >> 24
    return all(abs((shown >> shift & 255) * alpha - (expected >> shift & 255) * alpha) <= 255
               for shift in (0, 8, 16))


def same_icon(shown, expected):
    return shown[:2] == expected[:2] and len(shown) == len(expected) and all(
        same_pixel(a, b) for a, b in zip(shown[2:], expected[2:]))


def main():
    window, icon = sys.argv[1:3]
    expected = bitmap_argb(icon)
    shown = []
    deadline = time.monotonic() + allowance(60)
    while time.monotonic() < deadline:
        shown = window_icon(window)
        if same_icon(shown, expected):
            print(f"window-icon-test: the window shows the program's {expected[0]}x{expected[1]} icon")
            return 0
        time.sleep(0.1)
    differ = sum(not same_pixel(a, b) for a, b in zip(shown[2:], expected[2:]))
    sys.exit(f"window-icon-test: _NET_WM_ICON is {shown[:2]} with {differ} pixels unlike "
             f"{icon} ({len(shown)} values against {len(expected)})")


if __name__ == "__main__":
    sys.exit(main())
