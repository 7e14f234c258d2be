"""The QR code the server prints (half blocks, two rows of modules a line) as a PBM image,
8 pixels a module, for a decoder to read back.

    python3 qr_text.py SERVER-OUTPUT IMAGE.pbm
"""
import re
import sys

lines = [re.sub(r"\x1b\[[0-9;]*m", "", l.rstrip("\n")) for l in open(sys.argv[1], encoding="utf-8")]
code = [l for l in lines if l and set(l) <= set(" \u2588\u2580\u2584") and l.strip()]
rows = []
for l in code:
    rows.append([c in "\u2588\u2580" for c in l])
    rows.append([c in "\u2588\u2584" for c in l])
width = max(len(r) for r in rows)
scale, quiet = 8, 4
size_x, size_y = (width + 2 * quiet) * scale, (len(rows) + 2 * quiet) * scale
with open(sys.argv[2], "w") as out:
    out.write(f"P1\n{size_x} {size_y}\n")
    for y in range(size_y):
        my = y // scale - quiet
        bits = []
        for x in range(size_x):
            mx = x // scale - quiet
            bits.append("1" if 0 <= my < len(rows) and 0 <= mx < len(rows[my]) and rows[my][mx] else "0")
        out.write(" ".join(bits) + "\n")
