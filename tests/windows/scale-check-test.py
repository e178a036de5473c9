#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""tests/windows/scale-check.py, the judge of the window at a Windows scale, on windows of its
own: a UI Automation log, an xwd of the client area and an icon listing drawn here as the
layout wants them at 100, 125, 150 and 200 %, which it must pass, and copies with one defect
each drawn in, a little past what it allows, which it must fail, with a status and words
saying what it found. windows.scale runs it on the program itself; there a lax or unfailing
check would let a window that is off pass.

usage: scale-check-test.py SCALE-CHECK BITMAP.bmp ICON.bmp
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest

SCALE_CHECK, BITMAP, ICON_BITMAP = (os.path.abspath(path) for path in sys.argv[1:4])
del sys.argv[1:4]

# Where the window stands on the screen: the boxes UI Automation gives are the screen's.
WINDOW_AT = (200, 100)
BACKGROUND = (240, 240, 240)
FRAME = (160, 160, 160)
YELLOW = (255, 255, 0)
TEXT = (0, 0, 0)


def rounded(value):
    return math.floor(value + 0.5)


def read_bitmap(path):
    """A BMP's rows of (red, green, blue, alpha), top first; alpha 255 for 24 bits a pixel."""
    with open(path, "rb") as file:
        data = file.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    depth = struct.unpack_from("<H", data, 28)[0] // 8
    stride = (width * depth + 3) // 4 * 4
    rows = []
    for row in range(abs(height)):
        at = offset + row * stride
        pixels = data[at:at + width * depth]
        rows.append([(pixels[i + 2], pixels[i + 1], pixels[i], pixels[i + 3] if depth == 4 else 255)
                     for i in range(0, width * depth, depth)])
    return rows[::-1] if height > 0 else rows


def icon_at(rows, size):
    """The icon averaged down to SIZE: each pixel taken apart into up x up, then DOWN x DOWN of
    those averaged, the colour weighted by the alpha; rounded, as the X server keeps it."""
    common = math.gcd(len(rows), size)
    up, down = size // common, len(rows) // common
    result = []
    for y in range(size):
        row = []
        for x in range(size):
            total, alpha = [0, 0, 0], 0
            for sy in range(y * down, (y + 1) * down):
                for sx in range(x * down, (x + 1) * down):
                    red, green, blue, a = rows[sy // up][sx // up]
                    for channel, value in enumerate((red, green, blue)):
                        total[channel] += value * a
                    alpha += a
            colour = [rounded(value / alpha) if alpha else 0 for value in total]
            row.append(tuple(colour) + (rounded(alpha / (down * down)),))
        result.append(row)
    return result


class Window:
    """What scale-check reads of the window at a scale, drawn as the layout wants it; a case
    changes one thing before it is written."""

    def __init__(self, dpi):
        self.dpi, self.scale = dpi, dpi / 96
        s = self.scale

        def at(*values):
            return [rounded(value * s) for value in values]

        self.boxes = {
            (50032, "Quarnix #7"): at(0, 0, 630, 355),
            (50004, "Puzzle statement"): at(16, 16, 249, 169),
            (50000, "Find primes"): at(288, 16, 113, 25),
            (50000, "Find minimum sum"): at(464, 16, 113, 25),
            (50008, "3-digit primes"): at(288, 72, 121, 225),
            (50008, "Smallest sums"): at(464, 72, 121, 225),
            (50017, "Status"): at(0, 336, 630, 19),
            # The captions' text a line high, ending where their lists begin.
            (50020, "3-digit primes"): at(288, 56, 80, 16),
            (50020, "Smallest sums"): at(464, 56, 78, 16),
        }
        self.width, self.height = at(630, 355)
        self.pixels = [[BACKGROUND] * self.width for _ in range(self.height)]
        left, top, width, height = self.boxes[(50004, "Puzzle statement")]
        frame = rounded(3 * s)
        self.fill(left, top, width, height, FRAME)
        self.fill(left + frame, top + frame, width - 2 * frame, height - 2 * frame, YELLOW)
        # Nine lines of text, clear of the yellow's edges.
        self.text_left, self.text_right = left + frame + rounded(4 * s), left + width - frame - rounded(4 * s)
        self.lines = [top + frame + rounded((4 + 17 * line) * s) for line in range(9)]
        for line in self.lines:
            self.text(line, self.text_left, self.text_right)
        self.picture = read_bitmap(BITMAP)
        self.picture_box = at(16, 200, 105)
        left, top, edge = self.picture_box
        for y in range(top, top + edge):
            for x in range(left, left + edge):
                self.pixels[y][x] = self.smooth(x - left, y - top)
        self.program_icon = read_bitmap(ICON_BITMAP)
        self.icons = {size: icon_at(self.program_icon, size)
                      for size in {rounded(16 * s), min(rounded(32 * s), 48)}}

    def fill(self, left, top, width, height, colour):
        for y in range(top, top + height):
            self.pixels[y][left:left + width] = [colour] * width

    def text(self, top, left, right):
        """A line of text: rows of dark strokes every other column, 8 px high at 100 %."""
        for y in range(top, top + rounded(8 * self.scale)):
            for x in range(left, right, 2):
                self.pixels[y][x] = TEXT

    def smooth(self, x, y):
        """The picture's pixel at (x, y) of its box, scaled smoothly: the four bitmap pixels
        around its centre, weighted by how near they are."""
        u, v = (x + 0.5) / self.scale - 0.5, (y + 0.5) / self.scale - 0.5
        u0, v0 = max(0, math.floor(u)), max(0, math.floor(v))
        fu, fv = max(0.0, u - u0), max(0.0, v - v0)
        rows, value = self.picture, [0.0, 0.0, 0.0]
        for du, dv, weight in ((0, 0, (1 - fu) * (1 - fv)), (1, 0, fu * (1 - fv)),
                               (0, 1, (1 - fu) * fv), (1, 1, fu * fv)):
            near = rows[min(v0 + dv, len(rows) - 1)][min(u0 + du, len(rows[0]) - 1)]
            for channel in range(3):
                value[channel] += weight * near[channel]
        return tuple(rounded(channel) for channel in value)

    def write(self, folder):
        log = os.path.join(folder, "uia.log")
        with open(log, "w", encoding="utf-8") as out:
            for depth, ((kind, name), box) in enumerate(self.boxes.items()):
                left, top, width, height = box
                out.write(f"tree {min(depth, 1)} {kind} 0 {name}\n")
                out.write(f"box {left + WINDOW_AT[0]:.2f} {top + WINDOW_AT[1]:.2f} {width:.2f} "
                          f"{height:.2f} {name}\n")
        picture = os.path.join(folder, "window.xwd")
        header = [0] * 25
        header[0], header[4], header[5], header[7], header[11], header[12] = (
            100, self.width, self.height, 0, 32, self.width * 4)
        with open(picture, "wb") as out:
            out.write(struct.pack(">25I", *header))
            out.write(b"".join(struct.pack("<I", (r << 16) | (g << 8) | b)
                               for row in self.pixels for r, g, b in row))
        listing = os.path.join(folder, "icons.txt")
        values = []
        for size, rows in sorted(self.icons.items()):
            values += [size, size] + [(a << 24) | (r << 16) | (g << 8) | b
                                      for row in rows for r, g, b, a in row]
        with open(listing, "w", encoding="utf-8") as out:
            out.write("_NET_WM_ICON = " + ", ".join(map(str, values)) + "\n")
        return [log, picture, str(self.dpi), BITMAP, listing, ICON_BITMAP]


def judged(window):
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([sys.executable, SCALE_CHECK] + window.write(folder),
                             capture_output=True, text=True, check=False)
    return run.returncode, run.stderr


def moved(box, **change):
    left, top, width, height = box
    return [left + change.get("left", 0), top + change.get("top", 0),
            width + change.get("width", 0), height + change.get("height", 0)]


def button_off(window):
    """Find primes two pixels right of where the layout puts it."""
    window.boxes[(50000, "Find primes")] = moved(window.boxes[(50000, "Find primes")], left=2)


def caption_into_list(window):
    """A caption in its place, but reaching three pixels into its list."""
    key = (50020, "3-digit primes")
    window.boxes[key] = moved(window.boxes[key], height=3)


def yellow_inset(window):
    """The statement's yellow two pixels further in on the left than its frame allows."""
    left, top, width, height = window.boxes[(50004, "Puzzle statement")]
    frame = rounded(3 * window.scale)
    window.fill(left + frame, top + frame, 2, height - 2 * frame, FRAME)


def text_at_the_edge(window):
    """A line of text begun at the yellow's left edge, as a line cut there looks."""
    left = window.boxes[(50004, "Puzzle statement")][0] + rounded(3 * window.scale)
    window.text(window.lines[4], left, window.text_left)


def picture_rows_off(window):
    """Every eighth row of the picture ten levels off: a picture not scaled as Qt scales it,
    though near it on average."""
    left, top, edge = window.picture_box
    for y in range(top, top + edge, 8):
        for x in range(left, left + edge):
            window.pixels[y][x] = tuple(c - 10 if c > 127 else c + 10 for c in window.pixels[y][x])


def picture_unclipped(window):
    """The picture one column wider than its box: the bitmap's next column drawn."""
    left, top, edge = window.picture_box
    for y in range(top, top + edge):
        window.pixels[y][left + edge] = window.smooth(edge, y - top)


def icon_pixel_off(window):
    """One pixel of the large icon made translucent: the icon as a whole near the program's."""
    rows = window.icons[max(window.icons)]
    red, green, blue, alpha = rows[10][20]
    rows[10][20] = (red, green, blue, alpha - 60 if alpha > 127 else alpha + 60)


def no_small_icon(window):
    del window.icons[min(window.icons)]


class ScaleCheckTest(unittest.TestCase):
    def test_the_layout_at_each_scale_passes(self):
        for dpi in (96, 120, 144, 192):
            with self.subTest(dpi=dpi):
                status, words = judged(Window(dpi))
                self.assertEqual((status, words), (0, ""), f"{dpi} dpi")

    def test_each_defect_fails_saying_what_it_is(self):
        cases = [
            (button_off, "Find primes (50000) is at 578,32,226,50, not 576,32,226,50"),
            (caption_into_list, "the caption 3-digit primes reaches 147 px, into its list at 144"),
            (yellow_inset, "the statement's yellow stops 8 px inside its box on the left, not 6"),
            (text_at_the_edge, "the statement's text touches the edge of its yellow"),
            (picture_rows_off, "the picture is not the bitmap scaled 2 times"),
            (picture_unclipped, "the picture reaches past its box's 210 px"),
            (icon_pixel_off, "the 48x48 icon is not the program's 48-px icon averaged down: 60.0"),
            (no_small_icon, "the window's icons are [48] px, not [32, 48]"),
        ]
        for defect, expected in cases:
            with self.subTest(defect=defect.__name__):
                window = Window(192)
                defect(window)
                status, words = judged(window)
                self.assertEqual(status, 1, f"{defect.__doc__} passed: {words}")
                self.assertIn(f"scale-check: 192 dpi: {expected}", words)


if __name__ == "__main__":
    unittest.main()
