#!/usr/bin/env python3
"""Prints '#rrggbb alpha WIDTHxHEIGHT' for pixel (x, y) of a 32-bit BMP file,
(0, 0) being the top-left corner as on screen."""
import sys

from bmp32 import read_bmp32


def main():
    path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    width, rows, pixel = read_bmp32(path)
    if not (0 <= x < width and 0 <= y < rows):
        sys.exit(f"{path}: ({x}, {y}) outside {width}x{rows}")
    r, g, b, a = pixel(x, y)
    print(f"#{r:02x}{g:02x}{b:02x} {a:02x} {width}x{rows}")


main()
