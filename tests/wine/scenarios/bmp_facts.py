#!/usr/bin/env python3
"""Facts about a window capture (a BMP file) for the wizard scenarios.

  bmp_facts.py count FILE X1 Y1 X2 Y2 COLOR   pixels of COLOR (#rrggbb) in the
                                               box [X1,X2) x [Y1,Y2); a COLOR of
                                               !#rrggbb counts the other pixels
  bmp_facts.py differ FILE X Y REF.bmp        pixels of REF that differ from the
                                               capture with REF's corner at (X, Y)
"""
import sys

from PIL import Image


def rgb_of(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def count(path, x1, y1, x2, y2, color):
    img = Image.open(path).convert("RGB")
    negate = color.startswith("!")
    want = rgb_of(color.lstrip("!"))
    n = 0
    for y in range(y1, y2):
        for x in range(x1, x2):
            if (img.getpixel((x, y)) == want) != negate:
                n += 1
    return n


def differ(path, x0, y0, ref_path):
    img = Image.open(path).convert("RGB")
    # The art's fourth byte is not alpha to the program; only the colour counts.
    ref = Image.open(ref_path).convert("RGB")
    n = 0
    for y in range(ref.height):
        for x in range(ref.width):
            if img.getpixel((x0 + x, y0 + y)) != ref.getpixel((x, y)):
                n += 1
    return n


def main():
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "count":
        print(count(args[0], *map(int, args[1:5]), args[5]))
    elif cmd == "differ":
        print(differ(args[0], int(args[1]), int(args[2]), args[3]))
    else:
        sys.exit(__doc__)


main()
