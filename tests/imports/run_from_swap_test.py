#!/usr/bin/env python3
"""The build step that marks Setup.exe to be loaded whole from a disc or a
network share: both flags set and nothing else changed but the checksum,
which is the one the header check demands; a second run changes nothing;
what is not a PE image, or is already signed, is refused and left alone."""

import contextlib
import io
import os
import struct
import sys
import tempfile
import unittest

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, '..', '..', 'tools', 'run-from-swap'))
import check_imports  # noqa: E402
import run_from_swap  # noqa: E402
from pe_fixture import CHARACTERISTICS_AT, CHECKSUM_AT, PE_OFFSET, synthetic_pe  # noqa: E402

# Checksums worked out by hand: (file bytes, where the CheckSum field is, the sum).
HAND_SUMS = [
    ('words 1 and 2; the field counts as zero', b'\x01\x00\x02\x00\xaa\xaa\xaa\xaa', 4, 3 + 8),
    ('a carry out of 16 bits comes back in', b'\xff\xff\x01\x00\x00\x00\x00\x00', 4, 1 + 8),
    ('FFFF + FFFF folds to FFFF, not to 0', b'\xff\xff\xff\xff\x00\x00\x00\x00', 4, 0xFFFF + 8),
    ('a fold that carries again: 1FFFF folds to 10000, then to 1',
     b'\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00', 6, 1 + 10),
    ('an odd last byte is padded with zero', b'\x00\x00\x00\x00\x34\x12\x56', 0, 0x1234 + 0x56 + 7),
    ('nothing but the field', b'\x11\x22\x33\x44', 0, 4),
]


def run(path):
    """run_from_swap.main on path: (exit code, stdout, stderr)."""
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        code = run_from_swap.main([path])
    return code, out.getvalue(), err.getvalue()


def fields(image):
    characteristics = struct.unpack_from('<H', image, CHARACTERISTICS_AT)[0]
    checksum = struct.unpack_from('<I', image, CHECKSUM_AT)[0]
    return characteristics, checksum


class RunFromSwapTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, 'Setup.exe')

    def tearDown(self):
        self.dir.cleanup()

    def write(self, data):
        with open(self.path, 'wb') as f:
            f.write(data)

    def read(self):
        with open(self.path, 'rb') as f:
            return f.read()

    def test_checksum_by_hand(self):
        for name, data, offset, expected in HAND_SUMS:
            with self.subTest(name):
                self.assertEqual(run_from_swap.pe_checksum(data, offset), expected)
                self.assertEqual(check_imports.pe_checksum(data, offset), expected)

    def test_marks_both_flags_and_the_checksum(self):
        for plus in (False, True):
            for odd in (False, True):
                with self.subTest(plus=plus, odd=odd):
                    before = synthetic_pe(plus=plus, characteristics=0x0102, odd=odd)
                    self.write(before)
                    code, out, err = run(self.path)
                    self.assertEqual((code, err), (0, ''))
                    self.assertIn('0x0102 -> 0x0d02', out)
                    after = self.read()
                    characteristics, checksum = fields(after)
                    self.assertEqual(characteristics, 0x0102 | 0x0400 | 0x0800)
                    self.assertEqual(checksum, check_imports.pe_checksum(after, CHECKSUM_AT))
                    self.assertNotEqual(checksum, 0x12345678)
                    # Nothing else changed: the flags' byte and the checksum only.
                    changed = {i for i in range(len(before)) if before[i] != after[i]}
                    self.assertEqual(len(after), len(before))
                    allowed = {CHARACTERISTICS_AT + 1, *range(CHECKSUM_AT, CHECKSUM_AT + 4)}
                    self.assertTrue(changed <= allowed, changed)
                    self.assertEqual(os.listdir(self.dir.name), ['Setup.exe'])

    def test_a_second_run_changes_nothing(self):
        self.write(synthetic_pe(plus=True, characteristics=0x022E))
        self.assertEqual(run(self.path)[0], 0)
        once = self.read()
        code, out, _ = run(self.path)
        self.assertEqual(code, 0)
        self.assertIn('0x0e2e -> 0x0e2e', out)
        self.assertEqual(self.read(), once)

    def test_refuses_what_it_must_not_change(self):
        pe = synthetic_pe()
        signed = synthetic_pe(certificate=b'\x30\x82' + bytes(62))
        no_signature = bytearray(pe)
        no_signature[PE_OFFSET:PE_OFFSET + 4] = b'NE\0\0'
        rom = bytearray(pe)
        struct.pack_into('<H', rom, PE_OFFSET + 24, 0x107)
        cases = [
            ('a text file', b'#!/bin/sh\nexit 0\n', 'not a PE image'),
            ('an empty file', b'', 'not a PE image'),
            ('an MZ header pointing past the end', pe[:0x40], 'not a PE image'),
            ('no PE signature', bytes(no_signature), 'not a PE image'),
            ('an unknown optional header', bytes(rom), 'not a PE image'),
            ('cut short in its data directories', pe[:PE_OFFSET + 24 + 130], 'not a PE image'),
            ('signed', signed, 'already signed'),
            ('signed for x86_64', synthetic_pe(plus=True, certificate=bytes(16)), 'already signed'),
        ]
        for name, data, reason in cases:
            with self.subTest(name):
                self.write(data)
                code, out, err = run(self.path)
                self.assertEqual(code, 1)
                self.assertEqual(out, '')
                self.assertIn(reason, err)
                self.assertEqual(err.count('\n'), 1, err)
                self.assertEqual(self.read(), data)
                self.assertEqual(os.listdir(self.dir.name), ['Setup.exe'])

    def test_a_missing_file_is_one_line(self):
        code, _, err = run(self.path)
        self.assertEqual(code, 1)
        self.assertEqual(err.count('\n'), 1, err)


if __name__ == '__main__':
    unittest.main()
