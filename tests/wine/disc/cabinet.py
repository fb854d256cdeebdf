#!/usr/bin/env python3
"""Writes a cabinet file holding one file, stored without compression: the
stand-in for an update package (.msu) in the disc tests' package folders.

  cabinet.py OUT NAME < CONTENT

Debian has no cabinet writer among the packages the project installs, and a
stored cabinet is a few fixed headers: the cabinet header, one folder, one
file entry, then the content in data blocks of at most 32 KiB (a data
block's checksum may be left at zero, which means none).
"""

import struct
import sys

_BLOCK = 32768


def cabinet(name, content):
    name_bytes = name.encode('ascii') + b'\0'
    header_size, folder_size = 36, 8
    file_entry = struct.pack('<IIHHHH', len(content), 0, 0, 0x3C21, 0, 0x20) + name_bytes
    blocks = [content[i:i + _BLOCK] for i in range(0, len(content), _BLOCK)] or [b'']
    data_start = header_size + folder_size + len(file_entry)
    data = b''.join(struct.pack('<IHH', 0, len(b), len(b)) + b for b in blocks)
    total = data_start + len(data)
    header = b'MSCF' + struct.pack('<IIIIIBBHHHHH', 0, total, 0, header_size + folder_size, 0,
                                   3, 1, 1, 1, 0, 0x26C2, 0)
    folder = struct.pack('<IHH', data_start, len(blocks), 0)
    return header + folder + file_entry + data


def main(argv):
    if len(argv) != 2:
        print('usage: cabinet.py OUT NAME < CONTENT', file=sys.stderr)
        return 2
    with open(argv[0], 'wb') as f:
        f.write(cabinet(argv[1], sys.stdin.buffer.read()))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
