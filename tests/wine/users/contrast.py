#!/usr/bin/env python3
"""contrast.py FILE: how a printed markup control (a 32-bit BMP) reads.

Prints "fill=#rrggbb" (the colour most of its pixels have: what the control
is filled with) and "text=N": the pixels whose luminance differs from the
fill's by at least half the range, which a reader sees against it (black
or white text on the other; grey on white, or black on black, does not
count).
"""
import collections
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'lib'))
from bmp32 import read_bmp32  # noqa: E402


def luminance(rgb):
    r, g, b = rgb
    return 0.299 * r + 0.587 * g + 0.114 * b


def main():
    width, rows, pixel = read_bmp32(sys.argv[1])
    colours = collections.Counter(pixel(x, y)[:3] for y in range(rows) for x in range(width))
    fill = colours.most_common(1)[0][0]
    text = sum(n for rgb, n in colours.items() if abs(luminance(rgb) - luminance(fill)) >= 128)
    print('fill=#%02x%02x%02x' % fill)
    print(f'text={text}')


if __name__ == '__main__':
    main()
