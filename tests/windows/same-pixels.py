#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Whether two xwd pictures of a window show the same pixels, whatever else their headers say
(where the window stood, for one). Prints how many pixels differ, and fails if any do.

usage: same-pixels.py FIRST.xwd SECOND.xwd
"""
import struct
import sys


def pixels(path):
    with open(path, "rb") as picture:
        data = picture.read()
    header = struct.unpack_from(">25I", data)
    header_size, width, height, bits, bytes_per_line, colours = (
        header[0], header[4], header[5], header[11], header[12], header[19])
    if bits != 32:
        sys.exit(f"same-pixels: {path} has {bits} bits a pixel")
    start = header_size + colours * 12
    rows = [data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
            for y in range(height)]
    return width, height, rows


def main():
    (width, height, first), (width2, height2, second) = map(pixels, sys.argv[1:3])
    if (width, height) != (width2, height2):
        sys.exit(f"same-pixels: {width}x{height} against {width2}x{height2}")
    differ = sum(a[x:x + 4] != b[x:x + 4] for a, b in zip(first, second)
                 for x in range(0, 4 * width, 4))
    print(f"same-pixels: {differ} of {width * height} pixels differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
