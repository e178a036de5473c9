#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Draws the window's decorative picture, a sunset over a lake, as a 134 x 132 24-bit BMP.

The result is committed (ui/images/Image1.bmp); run this again only to change the picture.
"""
import math
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 134, 132
HORIZON = 78
SUN = (58.0, 66.0, 15.0)  # centre x, centre y, radius


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def sky(y):
    t = y / HORIZON
    if t < 0.55:
        return mix((24, 38, 96), (150, 72, 120), t / 0.55)
    return mix((150, 72, 120), (252, 170, 70), (t - 0.55) / 0.45)


def ridge(x):
    return HORIZON - 10 - 9 * math.sin(x / 17.0 + 0.6) - 5 * math.sin(x / 7.3 + 2.1)


def scene(x, y):
    """Colour at a point of the picture, before water ripples."""
    sx, sy, r = SUN
    d = math.hypot(x - sx, y - sy)
    colour = sky(y)
    glow = max(0.0, 1.0 - d / (r * 3.2))
    colour = mix(colour, (255, 214, 120), glow * glow)
    if d < r:
        colour = mix((255, 236, 160), (255, 190, 80), d / r)
    if y > ridge(x):
        depth = (y - ridge(x)) / 20.0
        colour = mix((72, 40, 70), (34, 22, 48), depth)
    return colour


def pixel(x, y):
    if y < HORIZON:
        return scene(x, y)
    # The lake mirrors the scene, darkened, with ripples that shift each row a little.
    mirrored = 2 * HORIZON - y
    shift = 2.5 * math.sin(y * 1.7) * (y - HORIZON) / (HEIGHT - HORIZON)
    reflected = scene(min(WIDTH - 1, max(0, x + shift)), max(0, mirrored))
    return mix(reflected, (18, 30, 64), 0.35 + 0.4 * (y - HORIZON) / (HEIGHT - HORIZON))


def bmp(width, height, colour_at):
    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):  # BMP rows run bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = (int(round(c)) for c in colour_at(x, y))
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        rows.append(bytes(row))
    image = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    return header + info + image


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else \
        Path(__file__).resolve().parents[2] / "ui" / "images" / "Image1.bmp"
    target.write_bytes(bmp(WIDTH, HEIGHT, pixel))


if __name__ == "__main__":
    main()
