#!/usr/bin/env python3
"""The layer check must name each include that runs up or sideways, or that
brings Win32 into a portable source, and pass a tree that keeps the order."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


def tree(files):
    """A source tree in a fresh folder: {path: text}."""
    top = tempfile.mkdtemp()
    for path, text in files.items():
        full = os.path.join(top, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    return top


# One file of each floor, each including only what lies below it.
CLEAN = {
    "win/window.h": '#include "win/win32.h"\n#include <windows.h>\n',
    "system/lang_id.h": "#include <cstdint>\n",
    "system/win32/os_facts.cpp": '#include "system/lang_id.h"\n#include "win/window.h"\n',
    "markup/markup_static.h": '#include "markup/markup_surface.h"\n#include "near.h"\n',
    "markup/win32/window.cpp": '#include "markup/markup_static.h"\n#include "win/gdi.h"\n',
    "wizard/wizard_flow.cpp": '#include "system/lang_id.h"\n#include "markup/markup_static.h"\n',
    "wizard/win32/dialog.cpp": '#include "markup/win32/window.h"\n#include "system/win32/os_facts.h"\n',
    "program/main.cpp": '#include "wizard/win32/dialog.h"\n',
    "tools/support/canvas.cpp": '#include "win/gdi.h"\n#include "markup/win32/window.h"\n',
    "tests/core/flow_test.cpp": '#include "tools/support/canvas.h"\n#include "program/main.h"\n',
}


class LayerCheck(unittest.TestCase):
    def test_a_tree_in_order_passes(self):
        self.assertEqual(check_layers.violations(tree(CLEAN)), [])

    def test_each_wrong_include_is_named(self):
        rows = [
            ("up a floor", "system/probe.cpp", '#include "wizard/wizard_flow.h"', "above it"),
            ("from the layer up", "win/dialog.cpp", '#include "program/main.h"', "above it"),
            ("beside on one floor", "markup/scan.cpp", '#include "system/lang_id.h"', "beside it"),
            ("the other way beside", "system/win32/x.cpp", '#include "markup/win32/window.h"', "beside it"),
            ("a tool from a test", "tools/support/canvas.cpp", '#include "tests/core/x.h"', "above it"),
            ("a folder on no floor", "wizard/x.cpp", '#include "app/system_probe.h"', "on no floor"),
            ("the layer in portable code", "system/probe.cpp", '#include "win/win32.h"',
             "portable source includes a Win32 header"),
            ("a win32 side in portable code", "wizard/flow.cpp", '#include "markup/win32/window.h"',
             "portable source includes a Win32 header"),
            ("windows.h in portable code", "markup/scan.cpp", "#include <windows.h>",
             "portable source includes <windows.h>"),
        ]
        for name, path, line, reason in rows:
            with self.subTest(name):
                files = dict(CLEAN)
                files[path] = files.get(path, "") + "\n" + line + "\n"
                found = check_layers.violations(tree(files))
                self.assertEqual(len(found), 1, found)
                self.assertIn(path, found[0])
                self.assertIn(reason, found[0])


if __name__ == "__main__":
    unittest.main()
