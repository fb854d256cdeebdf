#!/usr/bin/env python3
"""Prints '#rrggbb alpha WIDTHxHEIGHT' for pixel (x, y) of a 32-bit BMP file,
(0, 0) being the top-left corner as on screen."""
import struct
import sys


def main():
    path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        sys.exit(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _planes, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 32:
        sys.exit(f"{path}: {bits} bits per pixel, expected 32")
    rows = abs(height)
    if not (0 <= x < width and 0 <= y < rows):
        sys.exit(f"{path}: ({x}, {y}) outside {width}x{rows}")
    row = y if height < 0 else rows - 1 - y
    b, g, r, a = data[offset + (row * width + x) * 4: offset + (row * width + x) * 4 + 4]
    print(f"#{r:02x}{g:02x}{b:02x} {a:02x} {width}x{rows}")


main()
