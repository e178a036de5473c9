#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Draws the program's icon: nine tiles, one for each digit 1 to 9, in three rows of three, the
three primes of the answer, on a rounded square. Writes the scalable SVG and 48 and 256 pixel
PNGs from the same shapes into data/icons/, the 48 pixel one again as a 32-bit BMP, the form
the window itself loads, and a Windows icon file of 16, 24, 32, 48 and 256 pixels for the
Windows program; the results are committed.
"""
import struct
import sys
import zlib
from pathlib import Path

APP_ID = "org.quarnix.quarnix7"
SIZE = 256  # the SVG's own coordinate space
BACKGROUND = ((44, 62, 120), (22, 30, 66))  # top and bottom of the gradient
ROWS = [(242, 180, 64), (232, 108, 84), (96, 190, 150)]
TILE, GAP = 54, 14
MARGIN = (SIZE - 3 * TILE - 2 * GAP) // 2
CORNER = 44
TILE_CORNER = 12


def tiles():
    for row, colour in enumerate(ROWS):
        for column in range(3):
            x = MARGIN + column * (TILE + GAP)
            y = MARGIN + row * (TILE + GAP)
            yield x, y, colour


def rgb(colour):
    return "rgb({},{},{})".format(*colour)


def svg():
    shapes = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '  <defs>',
        '    <linearGradient id="background" x1="0" y1="0" x2="0" y2="1">',
        f'      <stop offset="0" stop-color="{rgb(BACKGROUND[0])}"/>',
        f'      <stop offset="1" stop-color="{rgb(BACKGROUND[1])}"/>',
        '    </linearGradient>',
        '  </defs>',
        f'  <rect x="8" y="8" width="240" height="240" rx="{CORNER}" fill="url(#background)"/>',
    ]
    for x, y, colour in tiles():
        shapes.append(f'  <rect x="{x}" y="{y}" width="{TILE}" height="{TILE}" '
                      f'rx="{TILE_CORNER}" fill="{rgb(colour)}"/>')
    shapes.append('</svg>')
    return "\n".join(shapes) + "\n"


def inside_rounded(px, py, x, y, w, h, r):
    if px < x or py < y or px >= x + w or py >= y + h:
        return False
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def colour_at(px, py):
    """Colour and coverage of one point in SVG coordinates."""
    for x, y, colour in tiles():
        if inside_rounded(px, py, x, y, TILE, TILE, TILE_CORNER):
            return colour, 1.0
    if inside_rounded(px, py, 8, 8, 240, 240, CORNER):
        t = (py - 8) / 240
        return tuple(a + (b - a) * t for a, b in zip(*BACKGROUND)), 1.0
    return (0, 0, 0), 0.0


def rasterise(size, samples=4):
    """Rows of (r, g, b, a) pixels, top row first."""
    scale = SIZE / size
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            r = g = b = a = 0.0
            for sj in range(samples):
                for si in range(samples):
                    colour, alpha = colour_at((i + (si + 0.5) / samples) * scale,
                                              (j + (sj + 0.5) / samples) * scale)
                    r += colour[0] * alpha
                    g += colour[1] * alpha
                    b += colour[2] * alpha
                    a += alpha
            n = samples * samples
            if a:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)  # filter: none
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b""))


def bmp(rows):
    """32-bit BMP with an alpha channel: a BITMAPV4HEADER with bit-field masks, bottom-up."""
    size = len(rows)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    info = struct.pack("<IiiHHIIiiII", 108, size, size, 1, 32, 3, len(pixels), 2835, 2835, 0, 0)
    info += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    info += b"BGRs" + bytes(36 + 12)  # sRGB; no endpoints or gamma
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


ICO_SIZES = (16, 24, 32, 48, 256)


def ico(images):
    """A Windows icon file of PNG images, smallest first; 0 in its directory stands for 256."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else \
        Path(__file__).resolve().parents[2] / "data" / "icons"
    target.mkdir(parents=True, exist_ok=True)
    (target / f"{APP_ID}.svg").write_text(svg())
    images = []
    for size in ICO_SIZES:
        rows = rasterise(size)
        images.append((size, png(rows)))
        if size in (48, 256):
            (target / f"{APP_ID}-{size}.png").write_bytes(images[-1][1])
        if size == 48:
            (target / f"{APP_ID}-{size}.bmp").write_bytes(bmp(rows))
    (target / f"{APP_ID}.ico").write_bytes(ico(images))


if __name__ == "__main__":
    main()
