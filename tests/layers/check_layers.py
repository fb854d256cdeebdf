#!/usr/bin/env python3
"""The tree's includes run one way: down.

  check_layers.py [TOP]     (default: the source tree this file is in)

Every folder sits on a floor; a source file may include headers of its own
folder and of folders on lower floors, never of a folder above it or beside
it on the same floor. Portable sources (those of system/, wizard/ and
markup/ outside their win32/ subfolders) include no Win32 header at all:
neither <windows.h> nor anything of win/ or of a win32/ folder. Prints one
line per include that breaks a rule and exits 1 if there is any.
"""

import os
import re
import sys

# From the bottom up. Folders on one floor know nothing of each other.
FLOORS = [
    ["win"],                # our window layer over Win32
    ["system", "markup"],   # facts and rules of the system; the markup control
    ["wizard"],             # the wizard's flow and window
    ["program"],            # the program's start
    ["tools"],              # tools and what they share with the test programs
    ["tests"],              # everything that tests the rest
]
FLOOR_OF = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
PORTABLE = {"system", "wizard", "markup"}
SOURCE = re.compile(r"\.(cpp|cc|h)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def sources(top):
    for folder in FLOOR_OF:
        for base, _dirs, files in os.walk(os.path.join(top, folder)):
            for name in sorted(files):
                if SOURCE.search(name):
                    path = os.path.join(base, name)
                    yield os.path.relpath(path, top).replace(os.sep, "/")


def is_portable(path):
    parts = path.split("/")
    return parts[0] in PORTABLE and "win32" not in parts[1:-1]


def violations(top):
    found = []
    for path in sources(top):
        folder = path.split("/")[0]
        with open(os.path.join(top, path), encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, header = m.groups()
            where = f"{path}:{number}: {header}"
            if quote == "<":
                if is_portable(path) and header.lower() == "windows.h":
                    found.append(f"{where}: a portable source includes <windows.h>")
                continue
            if "/" not in header:
                continue  # beside the file itself
            target = header.split("/")[0]
            if target not in FLOOR_OF:
                found.append(f"{where}: {target}/ is on no floor")
            elif target != folder and FLOOR_OF[target] >= FLOOR_OF[folder]:
                side = "above" if FLOOR_OF[target] > FLOOR_OF[folder] else "beside"
                found.append(f"{where}: {folder}/ includes {target}/, which is {side} it")
            elif is_portable(path) and (target == "win" or "win32" in header.split("/")[1:-1]):
                found.append(f"{where}: a portable source includes a Win32 header")
    return found


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    found = violations(os.path.abspath(top))
    for line in found:
        print(line)
    floors = " < ".join(" ".join(f + "/" for f in folders) for folders in FLOORS)
    print(f"{len(found)} include(s) against the order {floors}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
