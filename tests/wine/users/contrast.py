#!/usr/bin/env python3
"""contrast.py FILE [X1 Y1 X2 Y2]: how a text in a 32-bit BMP reads.

FILE is a printed markup control, or with a box (right and bottom
excluded) a window capture whose text stands in that box. Prints
"fill=#rrggbb" (the colour most of its pixels have: what the text stands
on), "text=N": the pixels whose luminance differs from the fill's by at
least half the range, which a reader sees against it (black or white text
on the other; grey on white, or black on black, does not count), and
"ink=#rrggbb" and "ratio=R": the colour most of the other pixels have (the
text's own; the rest are its smoothed edges) and its contrast ratio
against the fill as WCAG reckons it, from 1 to 21 (4.5 and more reads as
normal text must).
"""
import collections
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'lib'))
from bmp32 import read_bmp32  # noqa: E402


def luminance(rgb):
    r, g, b = rgb
    return 0.299 * r + 0.587 * g + 0.114 * b


def relative_luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_ratio(a, b):
    la, lb = sorted((relative_luminance(a), relative_luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def main():
    width, rows, pixel = read_bmp32(sys.argv[1])
    x1, y1, x2, y2 = (int(v) for v in sys.argv[2:6]) if len(sys.argv) >= 6 else (0, 0, width, rows)
    colours = collections.Counter(pixel(x, y)[:3] for y in range(y1, min(y2, rows)) for x in range(x1, min(x2, width)))
    fill = colours.most_common(1)[0][0]
    text = sum(n for rgb, n in colours.items() if abs(luminance(rgb) - luminance(fill)) >= 128)
    print('fill=#%02x%02x%02x' % fill)
    print(f'text={text}')
    others = [(rgb, n) for rgb, n in colours.most_common() if rgb != fill]
    if others:
        ink = others[0][0]
        print('ink=#%02x%02x%02x' % ink)
        print(f'ratio={contrast_ratio(ink, fill):.2f}')


if __name__ == '__main__':
    main()
