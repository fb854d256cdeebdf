#!/usr/bin/env python3
"""The import check must fail for each way a program can refuse to start on
XP, or stop running once its disc is busy or gone, and pass a program that
imports only what the list allows and carries both run-from-swap flags and
its own checksum."""

import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_imports  # noqa: E402
from pe_fixture import CHECKSUM_AT, pe_with_manifest, synthetic_pe  # noqa: E402

ALLOWED = """\
@max-subsystem 5.1
@max-os 5.1
@dll kernel32.dll
kernel32.dll Sleep        # since NT 3.1
@dll msvcrt.dll
msvcrt.dll _initterm      # start-up code
"""

# objdump -p as the mingw binutils print it, cut down to what the check reads.
GOOD = """\
Characteristics 0xf0e
	executable
	copy to swap file if on removable media
	copy to swap file if on network media

DllCharacteristics	00000140
MajorOSystemVersion	5
MinorOSystemVersion	1
MajorSubsystemVersion	5
MinorSubsystemVersion	1
Entry d 00000000 00000000 Delay Import Directory

There is an import table in .idata at 0x44c000

The Import Tables (interpreted .idata section contents)
 vma:            Hint    Time      Forward  DLL       First
                 Table   Stamp     Chain    Name      Thunk
 0004c000	0004c078 00000000 00000000 0004cf14 0004c304

	DLL Name: KERNEL32.dll
	vma:  Hint/Ord Member-Name Bound-To
	4c5ae	 1386  Sleep

 0004c014	0004c084 00000000 00000000 0004cf64 0004c310

	DLL Name: msvcrt.dll
	vma:  Hint/Ord Member-Name Bound-To
	4c5b8	  338  _initterm

 0004c064	00000000 00000000 00000000 00000000 00000000

The Function Table (interpreted .pdata section contents)
	00000000 00000000 00000000
"""


def variant(**replace):
    text = GOOD
    for old, new in replace.values():
        assert old in text, old
        text = text.replace(old, new)
    return text


CASES = [
    # name, dump, the problem that must be reported (None: passes)
    ('good', GOOD, None),
    ('subsystem 6.0', variant(a=('MajorSubsystemVersion\t5', 'MajorSubsystemVersion\t6'),
                              b=('MinorSubsystemVersion\t1', 'MinorSubsystemVersion\t0')),
     'subsystem version 6.0 is above 5.1'),
    ('subsystem 5.2 on XP', variant(a=('MinorSubsystemVersion\t1', 'MinorSubsystemVersion\t2')),
     'subsystem version 5.2 is above 5.1'),
    ('OS version 6.0', variant(a=('MajorOSystemVersion\t5', 'MajorOSystemVersion\t6'),
                               b=('MinorOSystemVersion\t1', 'MinorOSystemVersion\t0')),
     'OS version 6.0 is above 5.1'),
    ('older headers pass', variant(a=('MajorSubsystemVersion\t5', 'MajorSubsystemVersion\t4'),
                                   b=('MinorSubsystemVersion\t1', 'MinorSubsystemVersion\t0')), None),
    ('non-system DLL', variant(a=('DLL Name: msvcrt.dll', 'DLL Name: libwinpthread-1.dll')),
     'imports libwinpthread-1.dll, which is not an allowed system DLL'),
    ('comctl32 is not a known DLL', variant(a=('DLL Name: msvcrt.dll', 'DLL Name: COMCTL32.dll'),
                                            b=('_initterm', 'InitCommonControls')),
     'imports COMCTL32.dll, which is not an allowed system DLL'),
    ('function not on the list', variant(a=('1386  Sleep', '1387  GetTickCount64')),
     'imports KERNEL32.dll GetTickCount64, which is not on the reviewed list'),
    ('function of another DLL', variant(a=('338  _initterm', '338  Sleep')),
     'imports msvcrt.dll Sleep, which is not on the reviewed list'),
    ('import by ordinal', variant(a=('\t4c5b8\t  338  _initterm', '\t80000005\t    5  <none>')),
     'imports msvcrt.dll ordinal:5, which is not on the reviewed list'),
    ('delay-load imports', variant(a=('Entry d 00000000', 'Entry d 0004d000')),
     'delay-load imports'),
    ('no import table', GOOD.split('There is an import table')[0], 'no imports found'),
    ('read from a disc', variant(a=('0xf0e', '0xb0e')),
     'Characteristics 0x0b0e lacks IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP (0x0400)'),
    ('read from a network share', variant(a=('0xf0e', '0x70e')),
     'Characteristics 0x070e lacks IMAGE_FILE_NET_RUN_FROM_SWAP (0x0800)'),
    ('as GNU ld links it', variant(a=('0xf0e', '0x30e')), 'lacks IMAGE_FILE_NET_RUN_FROM_SWAP'),
    ('no file header flags', variant(a=('Characteristics 0xf0e', 'Machine 0x14c')),
     'no Characteristics in the file header'),
    ('not a PE dump', 'm.o:     file format elf64-x86-64\n', 'no subsystem version'),
]


MANIFEST = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v2">
    <security><requestedPrivileges>
      <requestedExecutionLevel level="asInvoker" uiAccess="false"/>
    </requestedPrivileges></security>
  </trustInfo>
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <supportedOS Id="{e2011457-1546-43c5-a5fe-008deee3d3f0}"/>
      <supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>
    </application>
  </compatibility>
</assembly>
"""
VISTA = '<supportedOS Id="{e2011457-1546-43c5-a5fe-008deee3d3f0}"/>'
SEVEN = '<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>'

MANIFEST_CASES = [
    # name, manifest, the problem that must be reported (None: passes)
    ('good', MANIFEST, None),
    ('the Ids in capitals', MANIFEST.replace('e2011457-1546-43c5-a5fe', 'E2011457-1546-43C5-A5FE'), None),
    ('no execution level: a consent prompt', MANIFEST.replace('level="asInvoker" ', ''),
     'execution level [None], not asInvoker'),
    ('administrator asked for', MANIFEST.replace('asInvoker', 'requireAdministrator'),
     "execution level ['requireAdministrator']"),
    ('no trust information', MANIFEST.split('<trustInfo')[0] + MANIFEST.split('</trustInfo>')[1],
     'execution level none'),
    ('Vista not named', MANIFEST.replace(VISTA, ''), 'no supportedOS {e2011457'),
    ('7 not named', MANIFEST.replace(SEVEN, ''), 'no supportedOS {35138b9a'),
    ('not XML', '<assembly', 'no XML'),
]


class CheckImportsTest(unittest.TestCase):
    def setUp(self):
        fd, self.list_path = tempfile.mkstemp(suffix='.txt')
        with os.fdopen(fd, 'w') as f:
            f.write(ALLOWED)
        self.allowed = check_imports.read_allowed(self.list_path)

    def tearDown(self):
        os.unlink(self.list_path)

    def assert_one_problem(self, problems, expected):
        """No problem where EXPECTED is None, else exactly one, naming it."""
        if expected is None:
            self.assertEqual(problems, [])
        else:
            self.assertEqual(len(problems), 1, problems)
            self.assertIn(expected, problems[0])

    def test_cases(self):
        for name, dump, expected in CASES:
            with self.subTest(name):
                problems = check_imports.check(dump, self.allowed)
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(expected in p for p in problems), problems)

    def test_checksum(self):
        def stamped(image):
            image = bytearray(image)
            struct.pack_into('<I', image, CHECKSUM_AT, check_imports.pe_checksum(image, CHECKSUM_AT))
            return bytes(image)

        good = stamped(synthetic_pe(odd=True))
        signed = stamped(synthetic_pe(plus=True, certificate=b'\x30\x82' + bytes(30)))
        changed = bytearray(good)
        changed[0x200] ^= 0x01
        resigned = bytearray(signed)
        resigned[-1] ^= 0x80  # the certificate table is summed too
        cases = [
            ('correct', good, None),
            ('signed, the certificate table summed', signed, None),
            ('a byte changed after', bytes(changed), "the header's CheckSum is"),
            ('the certificate changed after', bytes(resigned), "the header's CheckSum is"),
            ('left as it was before the flags', synthetic_pe(checksum=0x12345678),
             "the header's CheckSum is 12345678"),
            ('not a PE file', b'MZ' + bytes(100), 'no optional header CheckSum'),
        ]
        for name, image, expected in cases:
            with self.subTest(name):
                self.assert_one_problem(check_imports.check(GOOD, self.allowed, image), expected)

    def test_manifest(self):
        for name, manifest, expected in MANIFEST_CASES:
            with self.subTest(name):
                self.assert_one_problem(check_imports.check_manifest(manifest.encode()), expected)

    def test_manifest_read_from_the_resources(self):
        self.assertEqual(check_imports.read_manifest(pe_with_manifest(MANIFEST.encode())), MANIFEST.encode())
        # A program without one, resources of another type only, or no PE file at all.
        for name, image in [('no resources', synthetic_pe()), ('icons only', pe_with_manifest(b'icon', 14)),
                            ('not a PE file', b'MZ' + bytes(100))]:
            with self.subTest(name):
                self.assertIsNone(check_imports.read_manifest(image))
        self.assertIn('no manifest', check_imports.check_manifest(None)[0])

    def test_ordinal_and_names_are_read(self):
        dump = variant(a=('\t4c5b8\t  338  _initterm', '\t8000000000000005\t    000000005  <none>'))
        _, imports, _ = check_imports.parse_dump(dump)
        self.assertEqual(imports, [('KERNEL32.dll', 'Sleep'), ('msvcrt.dll', 'ordinal:5')])

    def test_exit_codes(self):
        with tempfile.TemporaryDirectory() as d:
            good = os.path.join(d, 'good.txt')
            bad = os.path.join(d, 'bad.txt')
            with open(good, 'w') as f:
                f.write(GOOD)
            with open(bad, 'w') as f:
                f.write(CASES[1][1])
            run = check_imports.main
            self.assertEqual(run(['--allowed', self.list_path, '--dump', good]), 0)
            self.assertEqual(run(['--allowed', self.list_path, '--dump', bad]), 1)
            missing = os.path.join(d, 'Setup.exe')
            self.assertEqual(run(['--allowed', self.list_path, '--objdump', 'objdump', missing]), 1)

    def test_list_errors(self):
        bad_lists = {
            'function before its @dll': '@max-subsystem 5.1\n@max-os 5.1\nuser32.dll GetDC\n',
            'no limits': '@dll kernel32.dll\n',
            'unreadable line': '@max-subsystem 5.1\n@max-os 5.1\n@dll kernel32.dll\nkernel32.dll a b\n',
        }
        for name, text in bad_lists.items():
            with self.subTest(name):
                with open(self.list_path, 'w') as f:
                    f.write(text)
                with self.assertRaises(check_imports.ListError):
                    check_imports.read_allowed(self.list_path)

    def test_shipped_lists_read(self):
        here = os.path.dirname(os.path.abspath(__file__))
        for name in ('xp-sp2-x86.txt', 'xp-x64.txt'):
            with self.subTest(name):
                limits, dlls, functions = check_imports.read_allowed(os.path.join(here, name))
                self.assertNotIn('comctl32.dll', dlls)
                # Vista's GetTickCount64 is what a posix-threads runtime brings in.
                self.assertFalse({f for _, f in functions} & {'GetTickCount64', 'InitCommonControls'})


if __name__ == '__main__':
    unittest.main()
