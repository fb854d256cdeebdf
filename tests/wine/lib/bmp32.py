"""Reads the 32-bit BMP files that our Windows test programs write."""
import struct
import sys


def read_bmp32(path):
    """Returns (width, height, pixel) where pixel(x, y) gives (r, g, b, a),
    (0, 0) being the top-left corner as on screen. Exits on other files."""
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        sys.exit(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _planes, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 32:
        sys.exit(f"{path}: {bits} bits per pixel, expected 32")
    rows = abs(height)

    def pixel(x, y):
        row = y if height < 0 else rows - 1 - y
        at = offset + (row * width + x) * 4
        b, g, r, a = data[at:at + 4]
        return r, g, b, a

    return width, rows, pixel
