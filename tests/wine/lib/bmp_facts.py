#!/usr/bin/env python3
"""Pixel facts of a 32-bit BMP written by our Windows test programs (a window
capture, a printed control, a markup-preview picture), for the Wine checks.

  bmp_facts.py FILE count COLOR [L T R B]   pixels of exactly COLOR (#rrggbb);
                                            a COLOR of !#rrggbb counts the others
  bmp_facts.py FILE ink BKCOLOR [L T R B]   bounding box of pixels that are not
                                            BKCOLOR: "L T R B" (R, B exclusive),
                                            or "none"
  bmp_facts.py FILE fullrows COLOR          rows in which every pixel is COLOR
  bmp_facts.py FILE strokes COLOR MIN [L T R B]
                                            rows that hold MIN or more pixels of COLOR
                                            one after the other (an underline, a
                                            strike-out), or "none"
  bmp_facts.py FILE slant BKCOLOR [L T R B] how far the ink leans right over the height
                                            of its box (pixels, one decimal): near 0
                                            for upright strokes, more for italic
  bmp_facts.py FILE same OTHER              "same" or "different" pixels
  bmp_facts.py FILE gap BKCOLOR             blank columns between a red run and the
                                            blue run after it (ink that is bluer than
                                            red belongs to the blue run)
  bmp_facts.py FILE blueleft BKCOLOR        the first column of the blue run, read as
                                            for gap
  bmp_facts.py FILE differ X Y REF          pixels of the 32-bit BMP REF that differ
                                            from FILE with REF's corner at (X, Y)
The optional rectangle limits the look to L <= x < R, T <= y < B. Only the
colour counts, never the fourth byte.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp32 import read_bmp32  # noqa: E402


def load(path):
    width, rows, pixel = read_bmp32(path)
    pixels = []
    for y in range(rows):
        line = []
        for x in range(width):
            r, g, b, _a = pixel(x, y)
            line.append((r << 16) | (g << 8) | b)
        pixels.append(line)
    return width, rows, pixels


def color(text):
    return int(text.lstrip("#"), 16)


def area(args, width, height):
    if len(args) >= 4:
        l, t, r, b = (int(a) for a in args[:4])
        return max(l, 0), max(t, 0), min(r, width), min(b, height)
    return 0, 0, width, height


def main():
    path, what = sys.argv[1], sys.argv[2]
    width, height, px = load(path)
    rest = sys.argv[3:]
    if what == "count":
        others = rest[0].startswith("!")
        c = color(rest[0].lstrip("!"))
        l, t, r, b = area(rest[1:], width, height)
        print(sum(1 for y in range(t, b) for x in range(l, r) if (px[y][x] == c) != others))
    elif what == "ink":
        bk = color(rest[0])
        l, t, r, b = area(rest[1:], width, height)
        xs = [x for y in range(t, b) for x in range(l, r) if px[y][x] != bk]
        ys = [y for y in range(t, b) for x in range(l, r) if px[y][x] != bk]
        print(f"{min(xs)} {min(ys)} {max(xs) + 1} {max(ys) + 1}" if xs else "none")
    elif what == "fullrows":
        c = color(rest[0])
        print(" ".join(str(y) for y in range(height) if all(p == c for p in px[y])) or "none")
    elif what == "strokes":
        c, least = color(rest[0]), int(rest[1])
        l, t, r, b = area(rest[2:], width, height)

        def longest(y):
            best = run = 0
            for x in range(l, r):
                run = run + 1 if px[y][x] == c else 0
                best = max(best, run)
            return best

        print(" ".join(str(y) for y in range(t, b) if longest(y) >= least) or "none")
    elif what == "slant":
        # Between two bands of the ink box's rows, clear of serifs at the
        # top and the bottom: from a fifth to two fifths down, and from three
        # fifths to four; their mean columns' difference scaled to the box's
        # whole height.
        bk = color(rest[0])
        l, t, r, b = area(rest[1:], width, height)
        rows = {y: [x for x in range(l, r) if px[y][x] != bk] for y in range(t, b)}
        rows = {y: xs for y, xs in rows.items() if xs}
        if len(rows) < 5:
            print("none")
            return
        top, tall = min(rows), max(rows) - min(rows) + 1

        def mean_x(first, last):
            xs = [x for y in range(top + tall * first // 5, top + tall * last // 5) for x in rows.get(y, [])]
            return sum(xs) / len(xs) if xs else 0

        print(f"{(mean_x(1, 2) - mean_x(3, 4)) * 5 / 2:.1f}")
    elif what == "same":
        _w, _h, other = load(rest[0])
        print("same" if other == px else "different")
    elif what in ("gap", "blueleft"):
        bk = color(rest[0])
        blue_cols = set()
        red_cols = set()
        for y in range(height):
            for x in range(width):
                p = px[y][x]
                if p == bk:
                    continue
                (blue_cols if (p & 0xFF) > (p >> 16) else red_cols).add(x)
        if not blue_cols or not red_cols:
            print("none")
            return
        first_blue = min(blue_cols)
        if what == "blueleft":
            print(first_blue)
            return
        before = [x for x in red_cols if x < first_blue]
        print(first_blue - max(before) - 1 if before else "none")
    elif what == "differ":
        x0, y0 = int(rest[0]), int(rest[1])
        ref_width, ref_height, ref = load(rest[2])
        print(sum(1 for y in range(ref_height) for x in range(ref_width) if px[y0 + y][x0 + x] != ref[y][x]))
    else:
        sys.exit(f"unknown fact {what}")


main()
