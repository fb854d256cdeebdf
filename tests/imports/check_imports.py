#!/usr/bin/env python3
"""Checks that a Windows program can start on the oldest system we ship for,
and that it keeps running from a disc.

Reads the PE headers and the import table that the mingw objdump prints and
compares them with a reviewed list of what that system provides:

    @max-subsystem 5.1      highest subsystem version the loader accepts
    @max-os 5.1             highest OS version in the optional header
    @dll kernel32.dll       a DLL the program may import statically
    kernel32.dll Sleep      a function the program may import from it
    foo.dll ordinal:5       an import by ordinal

Anything after '#' is a comment. DLL names are compared without regard to
case, function names exactly.

Whatever the system, the program must carry both run-from-swap flags in its
file header, so that Windows loads it whole from a disc or a network share
(tools/run-from-swap says why), and the optional header's checksum must be
the file's own, the certificate table of a signed program included.

And its manifest (the RT_MANIFEST resource) must ask to run as the user who
started it (requestedExecutionLevel asInvoker: Windows Vista and 7 would
otherwise take a program named Setup.exe for an installer and ask for an
administrator's consent first) and name Windows Vista and Windows 7 as
supported systems (supportedOS), or they may show their "this program might
not have installed correctly" box after it ends.

Exits 0 when everything is allowed, 1 with one line per problem otherwise,
2 when it cannot check at all.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

_HEADER = re.compile(r'^(Major|Minor)(Subsystem|OSystem)Version\s+(\d+)\s*$')
_DATA_DIR = re.compile(r'^Entry d ([0-9a-fA-F]+) ([0-9a-fA-F]+) ')
_DLL = re.compile(r'^\s+DLL Name: (\S+)\s*$')
_DIRECTORY = re.compile(r'^ [0-9a-fA-F]+\t')
_ENTRY = re.compile(r'^\t[0-9a-fA-F]+\t\s*(\d+)\s+(\S+)')
_CHARACTERISTICS = re.compile(r'^Characteristics\s+0x([0-9a-fA-F]+)\s*$')

# The file header's flags that have Windows copy the image to the page file
# at start instead of reading its pages from where it was started.
RUN_FROM_SWAP_FLAGS = [
    (0x0400, 'IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP', 'a disc'),
    (0x0800, 'IMAGE_FILE_NET_RUN_FROM_SWAP', 'a network share'),
]


# The systems the manifest must name as supported, by their supportedOS Id.
SUPPORTED_OS = [
    ('{e2011457-1546-43c5-a5fe-008deee3d3f0}', 'Windows Vista'),
    ('{35138b9a-5d96-4fbd-8e2d-a2440225f93a}', 'Windows 7'),
]
RT_MANIFEST = 24


class ListError(Exception):
    pass


def parse_version(text):
    major, _, minor = text.partition('.')
    return int(major), int(minor or 0)


def read_allowed(path):
    """Returns (limits, dlls, functions) from a reviewed list file."""
    limits = {}
    dlls = set()
    functions = set()
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].split()
            if not line:
                continue
            where = f'{path}:{number}'
            if line[0] in ('@max-subsystem', '@max-os') and len(line) == 2:
                limits[line[0][5:]] = parse_version(line[1])
            elif line[0] == '@dll' and len(line) == 2:
                dlls.add(line[1].lower())
            elif len(line) == 2 and not line[0].startswith('@'):
                dll = line[0].lower()
                if dll not in dlls:
                    raise ListError(f'{where}: {line[0]} is not declared with @dll before its functions')
                functions.add((dll, line[1]))
            else:
                raise ListError(f'{where}: cannot read "{raw.strip()}"')
    for key in ('subsystem', 'os'):
        if key not in limits:
            raise ListError(f'{path}: @max-{key} is missing')
    return limits, dlls, functions


def parse_dump(text):
    """Returns (versions, imports, delay_imports) from `objdump -p` output.

    versions maps 'subsystem' and 'os' to (major, minor); imports is a list
    of (dll, name) in table order, an ordinal import named 'ordinal:N'.
    """
    parts = {}
    imports = []
    delay = False
    in_imports = False
    dll = None
    for line in text.splitlines():
        m = _HEADER.match(line)
        if m:
            kind = 'subsystem' if m.group(2) == 'Subsystem' else 'os'
            parts[(kind, m.group(1))] = int(m.group(3))
            continue
        m = _DATA_DIR.match(line)
        if m:
            delay = int(m.group(1), 16) != 0 or int(m.group(2), 16) != 0
            continue
        if line.startswith('The Import Tables'):
            in_imports = True
            continue
        if not in_imports:
            continue
        if line and not line[0].isspace():
            in_imports = False  # the next section
            continue
        if _DIRECTORY.match(line):
            dll = None  # a directory entry; its DLL Name line follows
            continue
        m = _DLL.match(line)
        if m:
            dll = m.group(1)
            continue
        m = _ENTRY.match(line)
        if m and dll:
            hint, name = m.groups()
            imports.append((dll, f'ordinal:{int(hint)}' if name == '<none>' else name))
    versions = {}
    for kind in ('subsystem', 'os'):
        if (kind, 'Major') in parts and (kind, 'Minor') in parts:
            versions[kind] = (parts[(kind, 'Major')], parts[(kind, 'Minor')])
    return versions, imports, delay


def parse_characteristics(text):
    """The file header's Characteristics from `objdump -p` output, or None."""
    for line in text.splitlines():
        m = _CHARACTERISTICS.match(line)
        if m:
            return int(m.group(1), 16)
    return None


def checksum_offset(image):
    """Where the optional header's CheckSum is in a PE file, or None."""
    if len(image) < 0x40 or image[:2] != b'MZ':
        return None
    pe = struct.unpack_from('<I', image, 0x3C)[0]
    if image[pe:pe + 4] != b'PE\0\0' or pe + 24 + 68 > len(image):
        return None
    return pe + 24 + 64  # the same place in PE32 and PE32+ headers


def pe_checksum(image, offset):
    """The PE checksum of image with its CheckSum field at offset: the sum of
    the file's little-endian 16-bit words (an odd last byte padded with zero,
    the field counted as zero) with every carry out of 16 bits added back,
    plus the file's length. A sum with carries added back is the sum modulo
    0xFFFF, except that it never comes to 0 for a sum that is not 0."""
    body = bytearray(image)
    body[offset:offset + 4] = bytes(4)
    if len(body) % 2:
        body.append(0)
    total = sum(struct.unpack(f'<{len(body) // 2}H', body))
    folded = (total - 1) % 0xFFFF + 1 if total else 0
    return (folded + len(image)) & 0xFFFFFFFF


def _sections(image):
    """(virtual address, virtual size, raw offset, raw size) of each section,
    and the resource directory's RVA, of a PE file; None when it is none."""
    if len(image) < 0x40 or image[:2] != b'MZ':
        return None
    pe = struct.unpack_from('<I', image, 0x3C)[0]
    if image[pe:pe + 4] != b'PE\0\0' or pe + 24 > len(image):
        return None
    count, optional_size = struct.unpack_from('<H', image, pe + 6)[0], struct.unpack_from('<H', image, pe + 20)[0]
    optional = pe + 24
    if optional + optional_size > len(image):
        return None
    magic = struct.unpack_from('<H', image, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from('<I', image, directories + 2 * 8)[0]
    table = optional + optional_size
    sections = []
    for i in range(count):
        at = table + 40 * i
        if at + 40 > len(image):
            return None
        size, rva, raw_size, raw = struct.unpack_from('<IIII', image, at + 8)
        sections.append((rva, max(size, raw_size), raw, raw_size))
    return sections, resource_rva


def read_manifest(image):
    """The bytes of the program's first RT_MANIFEST resource, or None."""
    found = _sections(image)
    if not found:
        return None
    sections, root = found

    def at(rva, length):
        for start, size, raw, raw_size in sections:
            if start <= rva and rva + length <= start + size and rva - start + length <= raw_size:
                offset = raw + rva - start
                return image[offset:offset + length] if offset + length <= len(image) else None
        return None

    def entries(directory_rva):
        header = at(directory_rva, 16)
        if header is None:
            return []
        named, ids = struct.unpack_from('<HH', header, 12)
        listed = at(directory_rva + 16, 8 * (named + ids)) or b''
        return [struct.unpack_from('<II', listed, 8 * i) for i in range(len(listed) // 8)]

    if not root:
        return None
    for name, offset in entries(root):
        if name != RT_MANIFEST or not offset & 0x80000000:
            continue
        names = entries(root + (offset & 0x7FFFFFFF))
        if not names or not names[0][1] & 0x80000000:
            return None
        languages = entries(root + (names[0][1] & 0x7FFFFFFF))
        if not languages or languages[0][1] & 0x80000000:
            return None
        data = at(root + languages[0][1], 16)
        if data is None:
            return None
        rva, size = struct.unpack_from('<II', data)
        return at(rva, size)
    return None


def check_manifest(manifest):
    """The problems of a manifest's bytes (None: there is none)."""
    if manifest is None:
        return ['no manifest (RT_MANIFEST) in the program\'s resources']
    try:
        root = ElementTree.fromstring(manifest)
    except ElementTree.ParseError as e:
        return [f'the manifest is no XML Windows can read: {e}']

    def local(tag):
        return tag.rsplit('}', 1)[-1]

    levels = [e.get('level') for e in root.iter() if local(e.tag) == 'requestedExecutionLevel']
    systems = {(e.get('Id') or '').lower() for e in root.iter() if local(e.tag) == 'supportedOS'}
    problems = []
    if levels != ['asInvoker']:
        problems.append(f'the manifest asks for execution level {levels or "none"}, not asInvoker alone: '
                        'Windows Vista and 7 take a program named Setup.exe for an installer and ask for '
                        'an administrator\'s consent before it starts')
    for guid, name in SUPPORTED_OS:
        if guid not in systems:
            problems.append(f'the manifest names no supportedOS {guid} ({name}): {name} may say after the '
                            'wizard ends that it might not have installed correctly')
    return problems


def check(dump, allowed, image=None):
    """Returns the list of problems; empty when the program may start and
    keep running from a disc. Without the program's bytes (image) the
    checksum is not checked."""
    limits, dlls, functions = allowed
    versions, imports, delay = parse_dump(dump)
    problems = []
    characteristics = parse_characteristics(dump)
    if characteristics is None:
        problems.append('no Characteristics in the file header (is this a PE file?)')
    else:
        for flag, name, medium in RUN_FROM_SWAP_FLAGS:
            if not characteristics & flag:
                problems.append(f'Characteristics {characteristics:#06x} lacks {name} ({flag:#06x}): '
                                f'started from {medium}, Windows reads its pages from there as they are '
                                'touched (did the build run tools/run-from-swap?)')
    if image is not None:
        offset = checksum_offset(image)
        if offset is None:
            problems.append('no optional header CheckSum found (is this a PE file?)')
        else:
            have = struct.unpack_from('<I', image, offset)[0]
            want = pe_checksum(image, offset)
            if have != want:
                problems.append(f'the header\'s CheckSum is {have:08x}, the file\'s is {want:08x}: '
                                'changed after the checksum was made')
    names = {'subsystem': 'subsystem version', 'os': 'OS version'}
    for kind, label in names.items():
        if kind not in versions:
            problems.append(f'no {label} in the headers (is this a PE file?)')
        elif versions[kind] > limits[kind]:
            have, limit = versions[kind], limits[kind]
            problems.append(f'{label} {have[0]}.{have[1]} is above {limit[0]}.{limit[1]}: '
                            'the loader refuses to start the program')
    if not imports:
        problems.append('no imports found: the objdump output was not understood')
    if delay:
        problems.append('the program has delay-load imports, which this check does not read')
    refused_dlls = set()
    for dll, name in imports:
        key = dll.lower()
        if key not in dlls:
            if key not in refused_dlls:
                refused_dlls.add(key)
                problems.append(f'imports {dll}, which is not an allowed system DLL: '
                                'load it at run time by its full system path instead')
            continue
        if (key, name) not in functions:
            problems.append(f'imports {dll} {name}, which is not on the reviewed list: '
                            'add it with where it comes from if the system has it, '
                            'else look it up at run time')
    return problems


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--allowed', required=True, help='reviewed list file')
    ap.add_argument('--objdump', help='objdump to run on the program')
    ap.add_argument('--dump', help='read objdump -p output from this file instead')
    ap.add_argument('program', nargs='?')
    args = ap.parse_args(argv)

    try:
        allowed = read_allowed(args.allowed)
    except (OSError, ListError, ValueError) as e:
        print(f'error: {e}', file=sys.stderr)
        return 2

    if args.dump:
        with open(args.dump, encoding='utf-8') as f:
            dump = f.read()
        subject = args.dump
        image = None
    else:
        if not args.program or not args.objdump:
            ap.error('give the program and --objdump, or --dump')
        if not os.path.isfile(args.program):
            print(f'FAIL: {args.program} does not exist; build it first', file=sys.stderr)
            return 1
        run = subprocess.run([args.objdump, '-p', args.program], capture_output=True, text=True)
        if run.returncode != 0:
            print(f'error: {args.objdump} failed: {run.stderr.strip()}', file=sys.stderr)
            return 2
        dump = run.stdout
        subject = args.program
        with open(args.program, 'rb') as f:
            image = f.read()

    problems = check(dump, allowed, image)
    if image is not None:
        problems += check_manifest(read_manifest(image))
    _, imports, _ = parse_dump(dump)
    if problems:
        print(f'FAIL: {subject} against {args.allowed}:', file=sys.stderr)
        for p in problems:
            print(f'  {p}', file=sys.stderr)
        return 1
    header = f'Characteristics {parse_characteristics(dump):#06x}'
    if image is not None:
        header += f', CheckSum {pe_checksum(image, checksum_offset(image)):08x} correct; manifest asInvoker, ' \
                  'Vista and 7 supported'
    print(f'ok: {subject}: {len(imports)} imports, all on {args.allowed}; {header}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
