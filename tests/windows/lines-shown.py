#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Prints how many lines each of the window's two lists shows, counted from what the X server
shows of the window: a list's row shows a line where it holds dark pixels (text).

usage: lines-shown.py WINDOW-ID   (the window's client area, 630 x 355)
"""
import struct
import subprocess
import sys

ROW = 13
# The lists' insides, in the client area, without their frames and the first list's scroll bar.
LISTS = [(290, 74, 100, 221), (466, 74, 117, 221)]


def window_image(window):
    """The window's pixels from xwd, as a function of (x, y) giving (red, green, blue)."""
    data = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True,
                          check=True).stdout
    header = struct.unpack_from(">25I", data)
    header_size, bits_per_pixel, bytes_per_line = header[0], header[11], header[12]
    byte_order, colours = header[7], header[19]
    if bits_per_pixel != 32:
        sys.exit(f"lines-shown: {bits_per_pixel} bits a pixel")
    pixels = header_size + colours * 12
    order = "<" if byte_order == 0 else ">"

    def pixel(x, y):
        value, = struct.unpack_from(order + "I", data, pixels + y * bytes_per_line + x * 4)
        return value >> 16 & 255, value >> 8 & 255, value & 255
    return pixel


def lines_shown(pixel, left, top, width, height):
    rows = 0
    for row in range(height // ROW):
        y0 = top + row * ROW
        if any(sum(pixel(x, y)) < 3 * 128 for y in range(y0, y0 + ROW)
               for x in range(left, left + width)):
            rows += 1
    return rows


def main():
    pixel = window_image(sys.argv[1])
    print(" ".join(str(lines_shown(pixel, *box)) for box in LISTS))


if __name__ == "__main__":
    main()
