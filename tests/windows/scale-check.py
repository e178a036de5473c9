#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The window at a Windows scale, from what Qt's UI Automation provider gives (the boxes
tests/windows/uia-log/ writes down) and what the X server shows (an xwd of the client area):
each control where the layout puts it, its place and size times the scale, to a pixel either
way; the statement's yellow inside its frame, and its text whole, in as many lines as at 100 %
and clear of its edges; the picture drawn at its natural size times the scale and clipped to
its box, smoothly scaled, as Qt draws it on Linux at that scale; and the window's icons
(_NET_WM_ICON, as xprop -notype 32c gives it) the two sizes Windows asks at the scale (16 and
32 px times the scale), the larger no larger than the program's 48-px icon, which Qt does not
enlarge, each that icon's pixels averaged down to its size. Prints what it measured, one line
a control, and says each difference; fails where any is found. With --icons, only says
(by its status) whether the icons are there in those sizes, as the window manager may show an
icon of its own first.

usage: scale-check.py UIA-LOG WINDOW.xwd DPI BITMAP.bmp ICONS.txt ICON.bmp
       scale-check.py --icons ICONS.txt DPI
"""
import math
import struct
import sys

# The layout, in pixels at 100 %: the client area and each control by its UI Automation
# control type and name; the captions (50020) by their corner alone, their width being their
# text's.
LAYOUT = [
    ((50032, "Quarnix #7"), (0, 0, 630, 355)),
    ((50004, "Puzzle statement"), (16, 16, 249, 169)),
    ((50000, "Find primes"), (288, 16, 113, 25)),
    ((50000, "Find minimum sum"), (464, 16, 113, 25)),
    ((50008, "3-digit primes"), (288, 72, 121, 225)),
    ((50008, "Smallest sums"), (464, 72, 121, 225)),
    ((50017, "Status"), (0, 336, 630, 19)),
]
CAPTIONS = [((50020, "3-digit primes"), (288, 56), "3-digit primes"),
            ((50020, "Smallest sums"), (464, 56), "Smallest sums")]
PICTURE = (16, 200, 105, 105)
# The program's window icon's size, in pixels.
ICON = 48
# The statement's lines that hold text (two of its eleven are empty).
STATEMENT_LINES = 9
STATEMENT_BASE = (255, 255, 0)
# Its frame and the margin around its yellow, at 100 %.
STATEMENT_FRAME = 3

failures = []


def rounded(value):
    """A length at a scale as Qt rounds it to the screen's pixels (qRound: halves up)."""
    return math.floor(value + 0.5)


def fail(text):
    failures.append(text)
    print(f"scale-check: {text}", file=sys.stderr)


def boxes(log):
    """Each element of the last tree written down, by (type, name): its box."""
    found, element = {}, None
    for line in open(log, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("tree 0 "):
            found = {}
        if line.startswith("tree "):
            _, _, kind, _, name = line.split(" ", 4)
            element = (int(kind), name)
        elif line.startswith("box ") and element is not None:
            left, top, width, height = map(float, line.split(" ", 5)[1:5])
            found.setdefault(element, (left, top, width, height))
            element = None
    return found


def xwd(path):
    """The picture's width, height and a function of (x, y) giving (red, green, blue)."""
    data = open(path, "rb").read()
    header = struct.unpack_from(">25I", data)
    header_size, width, height, bits, bytes_per_line, byte_order, colours = (
        header[0], header[4], header[5], header[11], header[12], header[7], header[19])
    if bits != 32:
        sys.exit(f"scale-check: {path} has {bits} bits a pixel")
    start = header_size + colours * 12
    order = "<" if byte_order == 0 else ">"

    def pixel(x, y):
        value = struct.unpack_from(order + "I", data, start + y * bytes_per_line + 4 * x)[0]
        return (value >> 16) & 255, (value >> 8) & 255, value & 255

    return width, height, pixel


def bitmap(path):
    """A 24-bit BMP's width, height and a function of (x, y) giving (red, green, blue)."""
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) // 4 * 4

    def pixel(x, y):
        row = height - 1 - y if height > 0 else y
        blue, green, red = data[offset + row * stride + 3 * x:offset + row * stride + 3 * x + 3]
        return red, green, blue

    return width, abs(height), pixel


def icons(path):
    """The icons in an xprop listing of _NET_WM_ICON, by size: rows of (red, green, blue, alpha)."""
    text = open(path, encoding="utf-8").read()
    if "=" not in text:
        return {}
    values = [int(value) for value in text.split("=", 1)[1].replace(",", " ").split()]
    found, at = {}, 0
    while at + 1 < len(values):
        width, height = values[at], values[at + 1]
        argb = values[at + 2:at + 2 + width * height]
        found[width] = [[((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255)
                         for p in argb[row * width:(row + 1) * width]] for row in range(height)]
        at += 2 + width * height
    return found


def icon_sizes(scale):
    """The small and the large icon's sizes Windows asks at a scale, as large as Qt gives them."""
    return {rounded(16 * scale), min(rounded(32 * scale), ICON)}


def argb_bitmap(path):
    """A 32-bit BMP's rows of (red, green, blue, alpha)."""
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    rows = [[(r, g, b, a) for b, g, r, a in
             struct.iter_unpack("<BBBB", data[offset + row * width * 4:offset + (row + 1) * width * 4])]
            for row in range(abs(height))]
    return rows[::-1] if height > 0 else rows


def averaged(rows, size):
    """The icon averaged down to SIZE, each pixel the mean of the area it covers, its colour
    weighted by the alpha."""
    factor, full = len(rows) / size, len(rows)
    result = []
    for y in range(size):
        row = []
        for x in range(size):
            total, weight = [0.0] * 4, 0.0
            for sy in range(int(y * factor), min(full, math.ceil((y + 1) * factor))):
                wy = min((y + 1) * factor, sy + 1) - max(y * factor, sy)
                for sx in range(int(x * factor), min(full, math.ceil((x + 1) * factor))):
                    w = wy * (min((x + 1) * factor, sx + 1) - max(x * factor, sx))
                    red, green, blue, alpha = rows[sy][sx]
                    for channel, value in enumerate((red * alpha, green * alpha, blue * alpha)):
                        total[channel] += value * w
                    total[3] += alpha * w
                    weight += w
            alpha = total[3] / weight
            row.append(tuple(total[c] / total[3] if total[3] else 0.0 for c in range(3)) + (alpha,))
        result.append(row)
    return result


def main():
    if sys.argv[1] == "--icons":
        return 0 if set(icons(sys.argv[2])) == icon_sizes(int(sys.argv[3]) / 96) else 1
    log, picture, dpi, bmp = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    icon_listing, icon_bmp = sys.argv[5], sys.argv[6]
    scale = dpi / 96
    found = boxes(log)
    window = found.get((50032, "Quarnix #7"))
    if window is None:
        sys.exit("scale-check: the tree has no window 'Quarnix #7'")

    def placed(element, wanted):
        box = found.get(element)
        if box is None:
            fail(f"the tree has no {element[1]} (type {element[0]})")
            return None
        left, top, width, height = box[0] - window[0], box[1] - window[1], box[2], box[3]
        print(f"scale-check: {dpi} dpi: {element[1]} ({element[0]}) at {left:g},{top:g} "
              f"{width:g}x{height:g}")
        expected = [rounded(value * scale) for value in wanted]
        got = (left, top, width, height)[:len(wanted)]
        if any(abs(value - want) > 1 for value, want in zip(got, expected)):
            shown = ",".join(f"{value:g}" for value in got)
            fail(f"{dpi} dpi: {element[1]} ({element[0]}) is at {shown}, not "
                 f"{','.join(map(str, expected))} (left,top,width,height: the layout's "
                 f"{','.join(map(str, wanted))} times {scale:g}, to a pixel)")
        return left, top, width, height

    for element, wanted in LAYOUT:
        placed(element, wanted)
    for element, corner, list_name in CAPTIONS:
        box = placed(element, corner)
        below = found.get((50008, list_name))
        if box and below and box[1] + box[3] > below[1] - window[1]:
            fail(f"{dpi} dpi: the caption {element[1]} reaches {box[1] + box[3]:g} px, into its "
                 f"list at {below[1] - window[1]:g}")

    width, height, pixel = xwd(picture)
    expected_size = (rounded(630 * scale), rounded(355 * scale))
    if (width, height) != expected_size:
        fail(f"{dpi} dpi: the client area the X server shows is {width}x{height}, not "
             f"{expected_size[0]}x{expected_size[1]}")

    # The statement: its yellow inside, within its box; its text's lines, counted as bands of
    # rows holding dark pixels, as many as it has lines of text, and none touching an edge.
    memo = found.get((50004, "Puzzle statement"))
    if memo:
        memo = tuple(rounded(value) for value in (memo[0] - window[0], memo[1] - window[1],
                                                   memo[2], memo[3]))
        left, top = memo[0], memo[1]
        yellow = [(x, y) for y in range(top, min(top + memo[3], height))
                  for x in range(left, min(left + memo[2], width)) if pixel(x, y) == STATEMENT_BASE]
        if not yellow:
            fail(f"{dpi} dpi: the statement's box shows no yellow")
        else:
            x0, x1 = min(x for x, _ in yellow), max(x for x, _ in yellow)
            y0, y1 = min(y for _, y in yellow), max(y for _, y in yellow)
            insets = (x0 - left, y0 - top, left + memo[2] - 1 - x1, top + memo[3] - 1 - y1)
            print(f"scale-check: {dpi} dpi: the statement's yellow {x0},{y0} to {x1},{y1}, "
                  f"{'/'.join(map(str, insets))} px inside its box")
            for side, inset in zip(("left", "top", "right", "bottom"), insets):
                if abs(inset - rounded(STATEMENT_FRAME * scale)) > 1:
                    fail(f"{dpi} dpi: the statement's yellow stops {inset} px inside its box "
                         f"on the {side}, not {rounded(STATEMENT_FRAME * scale)}")
            dark = {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
                    if sum(pixel(x, y)) < 3 * 128}
            rows = sorted({y for _, y in dark})
            bands = [[rows[0]]] if rows else []
            for y in rows[1:]:
                if y == bands[-1][-1] + 1:
                    bands[-1].append(y)
                else:
                    bands.append([y])
            print(f"scale-check: {dpi} dpi: the statement's text in {len(bands)} lines, rows "
                  f"{rows[0] if rows else '-'} to {rows[-1] if rows else '-'}, columns "
                  f"{min(x for x, _ in dark) if dark else '-'} to "
                  f"{max(x for x, _ in dark) if dark else '-'}")
            if len(bands) != STATEMENT_LINES:
                fail(f"{dpi} dpi: the statement shows {len(bands)} lines of text, not "
                     f"{STATEMENT_LINES}: cut, or wrapped otherwise than at 100 %")
            if dark and (max(y for _, y in dark) >= y1 or max(x for x, _ in dark) >= x1 or
                         min(x for x, _ in dark) <= x0 or min(y for _, y in dark) <= y0):
                fail(f"{dpi} dpi: the statement's text touches the edge of its yellow: cut")

    # The picture, drawn at its natural size times the scale and clipped to its box, smoothly
    # scaled, as Qt's raster engine scales a picture on any platform: each pixel within a few
    # levels of the bitmap's value, interpolated between the four pixels around its centre.
    # Qt's fixed-point interpolation and its rounding make the few pixels that are further.
    width_, height_, source = bitmap(bmp)
    left, top, edge = (rounded(value * scale) for value in PICTURE[:3])
    if left + edge + 2 > width or top + edge > height:
        fail(f"{dpi} dpi: the picture's box, {edge}x{edge} at {left},{top}, is not within the "
             f"client area the X server shows")
        return 1
    errors = []
    for y in range(top, top + edge):
        for x in range(left, left + edge):
            u, v = (x - left + 0.5) / scale - 0.5, (y - top + 0.5) / scale - 0.5
            u0, v0 = max(0, math.floor(u)), max(0, math.floor(v))
            fu, fv = max(0.0, u - u0), max(0.0, v - v0)
            expected = [0.0, 0.0, 0.0]
            for du, dv, weight in ((0, 0, (1 - fu) * (1 - fv)), (1, 0, fu * (1 - fv)),
                                   (0, 1, (1 - fu) * fv), (1, 1, fu * fv)):
                near = source(min(u0 + du, width_ - 1), min(v0 + dv, height_ - 1))
                for channel in range(3):
                    expected[channel] += weight * near[channel]
            shown = pixel(x, y)
            errors.append(max(abs(shown[channel] - expected[channel]) for channel in range(3)))
    mean = sum(errors) / len(errors)
    far = sum(error > 2 for error in errors)
    print(f"scale-check: {dpi} dpi: the picture, {edge}x{edge} at {left},{top}: {mean:.2f} "
          f"levels from the bitmap scaled on average, {far} of {len(errors)} pixels more than 2")
    if mean > 2 or far > len(errors) // 20:
        fail(f"{dpi} dpi: the picture is not the bitmap scaled {scale:g} times: {mean:.2f} levels "
             f"from it on average, {far} of {len(errors)} pixels more than 2 (allowed: 2, and "
             f"{len(errors) // 20})")
    # Clipped: the background right of it and below it, not the bitmap's next columns.
    background = pixel(left + edge + 1, top)
    if any(pixel(left + edge, y) != background for y in range(top, top + edge)):
        fail(f"{dpi} dpi: the picture reaches past its box's {edge} px")

    # The icons: each the program's averaged down to its size, to 2 levels (a colour's
    # difference counted as much as the pixel is opaque); wine takes them through Windows'
    # premultiplied icons, which moves translucent pixels' colours a level or so.
    shown_icons, wanted = icons(icon_listing), icon_sizes(scale)
    print(f"scale-check: {dpi} dpi: the icons: "
          f"{' '.join(f'{size}x{size}' for size in sorted(shown_icons)) or 'none'}")
    if set(shown_icons) != wanted:
        fail(f"{dpi} dpi: the window's icons are {sorted(shown_icons)} px, not {sorted(wanted)}")
    source_icon = argb_bitmap(icon_bmp)
    for size, rows in sorted(shown_icons.items()):
        if size > len(source_icon):
            continue
        expected = averaged(source_icon, size)
        errors = [max(abs(shown[3] - want[3]),
                      *(abs(a - b) * max(shown[3], want[3]) / 255
                        for a, b in zip(shown[:3], want[:3])))
                  for shown_row, want_row in zip(rows, expected)
                  for shown, want in zip(shown_row, want_row)]
        print(f"scale-check: {dpi} dpi: the {size}x{size} icon: {sum(errors) / len(errors):.2f} "
              f"levels from the program's averaged down on average, {max(errors):.1f} at most")
        if max(errors) > 2:
            fail(f"{dpi} dpi: the {size}x{size} icon is not the program's {len(source_icon)}-px "
                 f"icon averaged down: {max(errors):.1f} levels from it at most (allowed: 2)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
