#!/usr/bin/env python3
"""Draws the quotation's two box pictures (51 x 51 RGBA PNG) and writes
src/print/box_pictures.cpp, which holds each as one img element.

    tools/draw_box_pictures.py [--png DIR]   also writes the PNG files to DIR
"""
import base64
import math
import os
import struct
import sys
import zlib

SIZE = 51
SAMPLES = 4  # per axis, for smoothed edges


def rounded_outline(x, y):
    """Inside the outline stroke of a square with curved corners."""
    lo, hi, radius, stroke = 5.0, 46.0, 8.0, 3.5
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    d = math.hypot(x - cx, y - cy)  # distance from the inner rounded rectangle's core
    return radius - stroke <= d <= radius


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def tick(x, y):
    half = 2.6
    return (distance_to_segment(x, y, 13.0, 26.0, 22.0, 35.0) <= half
            or distance_to_segment(x, y, 22.0, 35.0, 38.0, 15.0) <= half)


def coverage(shape, px, py):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def draw(with_tick, opaque):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            shape = (lambda x, y: rounded_outline(x, y) or tick(x, y)) if with_tick else rounded_outline
            a = coverage(shape, px, py)
            if opaque:
                # Black over white: the smoothed edge is grey.
                g = round(255 * (1 - a))
                row += bytes([g, g, g, 255])
            else:
                row += bytes([0, 0, 0, round(255 * a)])
        rows.append(bytes(row))
    return png(b"".join(rows))


def png(raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def element(data):
    return ('<img width="14" height="14" alt="" src="data:image/png;base64,'
            + base64.b64encode(data).decode("ascii") + '">')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ticked = draw(with_tick=True, opaque=False)
    empty = draw(with_tick=False, opaque=True)
    if len(sys.argv) == 3 and sys.argv[1] == "--png":
        for name, data in (("ticked.png", ticked), ("empty.png", empty)):
            with open(os.path.join(sys.argv[2], name), "wb") as f:
                f.write(data)
    out = os.path.join(here, "..", "src", "print", "box_pictures.cpp")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("// Written by tools/draw_box_pictures.py; run it again to change the pictures.\n")
        f.write('#include "print/quotation_document.h"\n\nnamespace quotaris {\n\n')
        for name, data in (("tickedBoxPicture", ticked), ("emptyBoxPicture", empty)):
            f.write("const std::string& %s() {\n    static const std::string picture =\n" % name)
            text = element(data).replace("\\", "\\\\").replace('"', '\\"')
            parts = [text[i:i + 100] for i in range(0, len(text), 100)]
            f.write("\n".join('        "%s"' % p for p in parts) + ";\n    return picture;\n}\n\n")
        f.write("}  // namespace quotaris\n")


if __name__ == "__main__":
    main()
