#!/usr/bin/env python3
"""Marks a Windows program to be loaded whole when it starts from a disc or a
network share, and brings its PE checksum up to date.

  run_from_swap.py PROGRAM

Windows maps a program's image from its file and reads each page when it is
first touched, and again whenever memory was short and the page was dropped.
Setup.exe runs from a CD-ROM drive and loads its bitmaps, most of its image,
from its own resources at every paint: a page read while the installer keeps
the drive busy, from a scratched disc, or after the user has taken the disc
out to move to the new PC, cannot be read, and Windows ends the program
with an in-page error. Two flags of the COFF file header's Characteristics
tell the loader to copy the whole image to the page file when the program
starts, and never to read the medium again:

  IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP  0x0400  started from removable media
  IMAGE_FILE_NET_RUN_FROM_SWAP        0x0800  started from a network share

GNU ld has no option for them, so the build sets them here, after linking
and before signing. The optional header's CheckSum is recomputed over the
changed file. A program that already carries a certificate table is refused:
the header is part of what the signature covers, so the flags must be set
before signing, never after. The file is replaced atomically.

Exits 0 when the program carries both flags and a correct checksum (also
when it did already: the step can run twice), 1 with a one-line reason when
the file is refused or cannot be written, 2 when called wrongly.
"""

import array
import os
import struct
import sys
import tempfile

RUN_FROM_SWAP = 0x0400 | 0x0800  # removable media | network share

_PE32 = 0x10B
_PE32_PLUS = 0x20B
_SECURITY_DIRECTORY = 4  # the certificate table, in the file, after the image


class Refused(Exception):
    pass


def pe_checksum(data, checksum_offset):
    """The optional header's CheckSum of the image in data: the 16-bit words
    of the file (little-endian, an odd last byte padded with zero) summed
    with every carry out of the low 16 bits added back in, the CheckSum
    field itself counted as zero, and the file's length added."""
    body = bytearray(data)
    body[checksum_offset:checksum_offset + 4] = bytes(4)
    if len(body) % 2:
        body.append(0)
    words = array.array('H', body)
    if sys.byteorder == 'big':
        words.byteswap()
    # Adding all words at once and folding the carries back in afterwards
    # comes to the same 16 bits as adding them back word by word.
    total = sum(words)
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def locate(data):
    """Returns (characteristics_offset, checksum_offset) of a PE image, or
    raises Refused with the reason it is not one we may change."""
    if len(data) < 0x40 or data[:2] != b'MZ':
        raise Refused('not a PE image (no MZ header)')
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if pe + 24 > len(data) or data[pe:pe + 4] != b'PE\0\0':
        raise Refused('not a PE image (no PE signature where the MZ header points)')
    coff = pe + 4
    optional_size = struct.unpack_from('<H', data, coff + 16)[0]
    optional = coff + 20
    if optional_size < 2 or optional + 2 > len(data):
        raise Refused('not a PE image (no optional header)')
    magic = struct.unpack_from('<H', data, optional)[0]
    if magic == _PE32:
        count_at, directories = 92, 96
    elif magic == _PE32_PLUS:
        count_at, directories = 108, 112
    else:
        raise Refused(f'not a PE image (optional header magic {magic:#06x})')
    if optional_size < directories or optional + optional_size > len(data):
        raise Refused('not a PE image (optional header cut short)')
    count = struct.unpack_from('<I', data, optional + count_at)[0]
    security = directories + 8 * _SECURITY_DIRECTORY
    if count > _SECURITY_DIRECTORY and optional_size >= security + 8:
        address, size = struct.unpack_from('<II', data, optional + security)
        if address or size:
            raise Refused('already signed (it has a certificate table): '
                          'set the flags before signing, the signature covers the header')
    return coff + 18, optional + 64


def mark(data):
    """Returns (new_data, (old_flags, new_flags), (old_sum, new_sum))."""
    characteristics_at, checksum_at = locate(data)
    flags = struct.unpack_from('<H', data, characteristics_at)[0]
    old_sum = struct.unpack_from('<I', data, checksum_at)[0]
    out = bytearray(data)
    struct.pack_into('<H', out, characteristics_at, flags | RUN_FROM_SWAP)
    new_sum = pe_checksum(out, checksum_at)
    struct.pack_into('<I', out, checksum_at, new_sum)
    return bytes(out), (flags, flags | RUN_FROM_SWAP), (old_sum, new_sum)


def replace(path, data):
    """Writes data to path through a temporary file beside it, so that the
    program is never seen half written; keeps the file's mode."""
    folder = os.path.dirname(os.path.abspath(path))
    fd, temporary = tempfile.mkstemp(prefix='.run-from-swap.', dir=folder)
    try:
        with os.fdopen(fd, 'wb') as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.chmod(temporary, os.stat(path).st_mode & 0o7777)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv):
    if len(argv) != 1:
        print('usage: run_from_swap.py PROGRAM', file=sys.stderr)
        return 2
    path = argv[0]
    try:
        with open(path, 'rb') as f:
            data = f.read()
        new, (old_flags, flags), (old_sum, new_sum) = mark(data)
        if new != data:
            replace(path, new)
    except Refused as e:
        print(f'run_from_swap: {path}: {e}', file=sys.stderr)
        return 1
    except OSError as e:
        print(f'run_from_swap: {path}: {e.strerror or e}', file=sys.stderr)
        return 1
    print(f'run_from_swap: {os.path.basename(path)}: characteristics {old_flags:#06x} -> {flags:#06x}, '
          f'checksum {old_sum:08x} -> {new_sum:08x}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
