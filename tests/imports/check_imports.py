#!/usr/bin/env python3
"""Checks that a Windows program can start on the oldest system we ship for.

Reads the PE headers and the import table that the mingw objdump prints and
compares them with a reviewed list of what that system provides:

    @max-subsystem 5.1      highest subsystem version the loader accepts
    @max-os 5.1             highest OS version in the optional header
    @dll kernel32.dll       a DLL the program may import statically
    kernel32.dll Sleep      a function the program may import from it
    foo.dll ordinal:5       an import by ordinal

Anything after '#' is a comment. DLL names are compared without regard to
case, function names exactly. Exits 0 when everything is allowed, 1 with one
line per problem otherwise, 2 when it cannot check at all.
"""

import argparse
import os
import re
import subprocess
import sys

_HEADER = re.compile(r'^(Major|Minor)(Subsystem|OSystem)Version\s+(\d+)\s*$')
_DATA_DIR = re.compile(r'^Entry d ([0-9a-fA-F]+) ([0-9a-fA-F]+) ')
_DLL = re.compile(r'^\s+DLL Name: (\S+)\s*$')
_DIRECTORY = re.compile(r'^ [0-9a-fA-F]+\t')
_ENTRY = re.compile(r'^\t[0-9a-fA-F]+\t\s*(\d+)\s+(\S+)')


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


def check(dump, allowed):
    """Returns the list of problems; empty when the program may start."""
    limits, dlls, functions = allowed
    versions, imports, delay = parse_dump(dump)
    problems = []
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

    problems = check(dump, allowed)
    _, imports, _ = parse_dump(dump)
    if problems:
        print(f'FAIL: {subject} against {args.allowed}:', file=sys.stderr)
        for p in problems:
            print(f'  {p}', file=sys.stderr)
        return 1
    print(f'ok: {subject}: {len(imports)} imports, all on {args.allowed}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
