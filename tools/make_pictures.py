#!/usr/bin/env python3
"""Draws the program's small button pictures (16 x 16, 24-bit BMP) into Image/."""
import os
import struct
import sys

W = H = 16
WHITE, BLACK, GREY, BLUE, GREEN, RED = (255, 255, 255), (0, 0, 0), (128, 128, 128), (40, 90, 200), (30, 150, 60), (200, 40, 40)


def canvas():
    return [[WHITE] * W for _ in range(H)]


def rect(img, x0, y0, x1, y1, c, fill=False):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or x in (x0, x1) or y in (y0, y1):
                img[y][x] = c


def line(img, x0, y0, x1, y1, c):
    n = max(abs(x1 - x0), abs(y1 - y0)) or 1
    for i in range(n + 1):
        img[round(y0 + (y1 - y0) * i / n)][round(x0 + (x1 - x0) * i / n)] = c


def eye(img, open_):
    for x in range(2, 14):
        d = abs(x - 7.5)
        h = round(4 - d * 0.6)
        img[8 - h][x] = BLACK
        img[8 + h][x] = BLACK
    if open_:
        rect(img, 6, 6, 9, 10, BLUE, fill=True)
    else:
        line(img, 2, 13, 13, 2, RED)


def pencil(img, c):
    for i in range(9):
        rect(img, 3 + i, 11 - i, 4 + i, 12 - i, c, fill=True)
    img[13][2] = BLACK


def tick(img, c):
    line(img, 4, 8, 7, 11, c)
    line(img, 7, 11, 12, 4, c)
    line(img, 4, 9, 7, 12, c)
    line(img, 7, 12, 12, 5, c)


def folder(img):
    yellow = (230, 180, 40)
    rect(img, 1, 4, 6, 5, yellow, fill=True)
    rect(img, 1, 5, 14, 13, yellow, fill=True)
    rect(img, 1, 5, 14, 13, BLACK)
    rect(img, 1, 4, 6, 4, BLACK)
    for x in (5, 8, 11):
        img[10][x] = BLACK


def pictures():
    p = {}
    img = canvas(); eye(img, True); p["show.bmp"] = img
    img = canvas(); eye(img, False); p["hide.bmp"] = img
    img = canvas(); pencil(img, BLUE); p["edit.bmp"] = img
    img = canvas(); pencil(img, GREEN); p["edit2.bmp"] = img
    img = canvas(); rect(img, 3, 7, 12, 8, RED, fill=True); p["-.bmp"] = img
    img = canvas(); rect(img, 2, 2, 13, 13, BLACK); tick(img, GREEN); p["checkbox.bmp"] = img
    img = canvas(); rect(img, 2, 2, 13, 13, BLACK); p["checkbox2.bmp"] = img
    img = canvas()
    for y in (4, 8, 12):
        rect(img, 2, y, 13, y, BLACK)
    p["String.bmp"] = img
    img = canvas(); rect(img, 2, 3, 13, 12, BLACK); rect(img, 2, 3, 13, 5, GREY, fill=True); p["box.bmp"] = img
    img = canvas(); tick(img, GREEN); p["ok.bmp"] = img
    img = canvas(); folder(img); p["browse.bmp"] = img
    return p


def write_bmp(path, img):
    row = W * 3
    pad = (4 - row % 4) % 4
    data = b"".join(bytes(v for px in reversed_row for v in (px[2], px[1], px[0])) + b"\0" * pad
                    for reversed_row in reversed(img))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Image")
    os.makedirs(out, exist_ok=True)
    for name, img in pictures().items():
        write_bmp(os.path.join(out, name), img)


if __name__ == "__main__":
    main()
