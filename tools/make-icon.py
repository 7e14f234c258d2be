#!/usr/bin/env python3
"""Writes packaging/windows/tankplot.ico: the programs' icon, a 32 x 32 fuel gauge in the
colours of the program's desktop (grey on blue), as one uncompressed 32-bit image.
   python3 tools/make-icon.py [OUT]"""
import math, struct, sys

SIZE = 32
BLUE, GREY, WHITE, RED, CYAN = (0xAA, 0, 0), (0xAA, 0xAA, 0xAA), (0xFF, 0xFF, 0xFF), (0, 0, 0xAA), (0xAA, 0xAA, 0)


def pixel(x, y):
    cx, cy = x - 15.5, y - 15.5
    r = math.hypot(cx, cy)
    if r > 15.5:
        return None
    if r > 13.5:
        return GREY
    # The needle from the centre towards "low" (up and left), the red band of the reserve.
    angle = math.degrees(math.atan2(-cy, cx))
    if 9 < r < 13 and 150 <= angle <= 180:
        return RED
    t = (cx * -0.7071 + -cy * 0.7071)
    d = abs(cx * 0.7071 + -cy * 0.7071)
    if 0 <= t <= 12 and d < 1.2:
        return WHITE
    if r < 2.5:
        return CYAN
    return BLUE


rows = []
mask = []
for y in range(SIZE - 1, -1, -1):  # bottom-up, as a BMP is
    row, bits = b"", 0
    maskrow = bytearray(SIZE // 8)
    for x in range(SIZE):
        p = pixel(x, y)
        if p is None:
            row += b"\0\0\0\0"
            maskrow[x // 8] |= 0x80 >> (x % 8)
        else:
            row += bytes(p) + b"\xff"
    rows.append(row)
    mask.append(bytes(maskrow))
image = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0) + b"".join(rows) + b"".join(mask)
icon = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22) + image
out = sys.argv[1] if len(sys.argv) > 1 else "packaging/windows/tankplot.ico"
with open(out, "wb") as f:
    f.write(icon)
