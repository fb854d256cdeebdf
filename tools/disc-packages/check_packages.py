#!/usr/bin/env python3
"""Checks the maker's folder of Microsoft's packages before scripts/disc.sh
masters the disc with them.

  check_packages.py [--ca FILE] LIST DIR

LIST is disc/installers.txt: every package's path on the disc, with
backslashes. DIR holds the packages laid out as on the disc. Every package
must be there, not empty and of the right kind: a Windows program (an MZ
header pointing at a PE signature) for a .exe, a cabinet (MSCF) for a .msu.
A package whose content no longer matches its own signature is refused as
well: it was damaged or changed after Microsoft signed it. Every other file
in DIR is one the disc has no place for, and refused.

For each package it says whether it carries an Authenticode signature that
osslsigncode verifies, and whose. The certificates trusted are the system's
(no code-signing roots of Microsoft's among them), or those of --ca FILE: a
package can be signed, its content intact, and still not be verified here.

Prints one line per package; exits 0 when every package is in place, 1 with
the whole list of what is wrong on stderr, 2 when called wrongly.
"""

import argparse
import concurrent.futures
import os
import re
import struct
import subprocess
import sys

KINDS = {'.exe': 'a Windows program', '.msu': 'a cabinet'}


def read_list(path):
    """The packages' paths from LIST, with forward slashes."""
    paths = []
    with open(path, encoding='utf-8') as f:
        for raw in f:
            line = raw.strip()
            if line and not line.startswith('#'):
                paths.append(line.replace('\\', '/'))
    return paths


def windows(rel):
    """A path as the disc's list and Windows write it."""
    return rel.replace('/', '\\')


def kind_of(path):
    """What the file's first bytes say it is, if it is anything we know."""
    with open(path, 'rb') as f:
        head = f.read(0x40)
        if head[:4] == b'MSCF':
            return 'a cabinet'
        if head[:2] != b'MZ' or len(head) < 0x40:
            return None
        f.seek(struct.unpack_from('<I', head, 0x3C)[0])
        return 'a Windows program' if f.read(4) == b'PE\0\0' else 'an MS-DOS program'


def signature_of(path, ca):
    """(fault or None, what to say of the file's signature)."""
    command = ['osslsigncode', 'verify', '-in', path]
    if ca:
        command += ['-CAfile', ca, '-TSA-CAfile', ca]
    run = subprocess.run(command, capture_output=True, text=True, errors='replace')
    text = run.stdout + run.stderr
    if 'No signature found' in text:
        return None, 'not signed'
    current = re.findall(r'^Current message digest *: *(\S+)', text, re.M)
    calculated = re.findall(r'^Calculated message digest *: *(\S+)', text, re.M)
    if current != calculated:
        return 'its content does not match its signature: damaged or changed after signing', \
            'signed, and its content does NOT match the signature'
    subject = re.search(r'^\s*Subject: *(.*)$', text, re.M)
    if not subject:
        last = [line for line in text.splitlines() if line.strip()]
        return None, f'signature not readable ({last[-1].strip() if last else "osslsigncode said nothing"})'
    name = re.search(r'CN *= *([^/,]+)', subject.group(1))
    signer = name.group(1).strip() if name else subject.group(1).strip()
    if run.returncode == 0 and re.search(r'^Signature verification: ok', text, re.M):
        return None, f'signed by {signer}: valid'
    errors = sorted({e.strip() for e in re.findall(r'^\s*Error: *(.*)$', text, re.M)})
    why = '; '.join(errors) or 'not verified'
    return None, f'signed by {signer}: intact, not verified here ({why})'


def check(paths, top, ca):
    """Returns (report lines, faults)."""
    faults, present = [], []
    for rel in paths:
        shown = windows(rel)
        full = os.path.join(top, rel)
        if not os.path.isfile(full):
            faults.append(f'{shown}: missing')
            continue
        if os.path.getsize(full) == 0:
            faults.append(f'{shown}: empty')
            continue
        want = KINDS.get(os.path.splitext(rel)[1].lower())
        try:
            kind = kind_of(full)
        except OSError as e:
            faults.append(f'{shown}: cannot be read ({e.strerror})')
            continue
        if want and kind != want:
            faults.append(f'{shown}: {kind + ", " if kind else ""}not {want}')
            continue
        present.append((shown, full, kind))
    # The signatures are checked side by side: each is a whole read of its file.
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        signatures = pool.map(lambda p: signature_of(p[1], ca), present)
    report = []
    for (shown, full, kind), (fault, signature) in zip(present, signatures):
        if fault:
            faults.append(f'{shown}: {fault}')
        report.append(f'{shown}  {os.path.getsize(full)} bytes, {kind}, {signature}')
    wanted = set(paths)
    by_case = {p.lower(): p for p in paths}
    for base, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(base, name), top).replace(os.sep, '/')
            if rel in wanted:
                continue
            hint = ''
            if rel.lower() in by_case:
                hint = f' (the disc writes it {windows(by_case[rel.lower()])})'
            faults.append(f'{windows(rel)}: no place for it on the disc{hint}')
    return report, faults


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--ca', help='certificates (PEM) to verify the signatures against')
    ap.add_argument('list')
    ap.add_argument('dir')
    args = ap.parse_args(argv)
    if not os.path.isdir(args.dir):
        print(f'packages: {args.dir} is not a folder', file=sys.stderr)
        return 2
    if args.ca and not os.path.isfile(args.ca):
        print(f'packages: no certificates in {args.ca}', file=sys.stderr)
        return 2
    report, faults = check(read_list(args.list), args.dir, args.ca)
    for line in report:
        print(f'  {line}')
    if faults:
        print(f'packages: {len(faults)} fault(s) in {args.dir}:', file=sys.stderr)
        for fault in faults:
            print(f'  {fault}', file=sys.stderr)
        return 1
    print(f'packages: all {len(report)} in place in {args.dir}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
