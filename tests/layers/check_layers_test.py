#!/usr/bin/env python3
"""The layer check on small trees: each case adds files to a clean two-library tree and says
what the check must report."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_layers.py")

# low: nothing; high: low. A test of the low folder that needs high is named with high; the
# helpers belong to a library like the tests: tests/Helper.h and tools/host to low,
# tests/support to high.
MAP = ("low||include/low src/low|tests/low tests/Helper tools/host\n"
       "high|low|include/high src/high|tests/high tests/low/Both tests/support\n")
CLEAN = {
    "include/low/Low.h": '#pragma once\n#include <vector>\n',
    "src/low/Low.cpp": '#include "low/Low.h"\n#include "Private.h"\n',
    "src/low/Private.h": '#pragma once\n',
    "include/high/High.h": '#pragma once\n#include "low/Low.h"\n',
    "src/high/High.cpp": '#include "high/High.h"\n',
    "tests/Helper.h": '#pragma once\n#include "low/Low.h"\n',
    "tests/support/Harness.h": '#pragma once\n#include "high/High.h"\n',
    "tools/host/Host.h": '#pragma once\n#include "low/Low.h"\n',
    "tools/Program.cpp": '#include "high/High.h"\n',
    "tests/low/LowTest.cpp": '#include "low/Low.h"\n#include "Helper.h"\n#include "host/Host.h"\n',
    "tests/low/Both.cpp": '#include "high/High.h"\n#include "Harness.h"\n',
    "tests/high/HighTest.cpp": '#include "high/High.h"\n#include "low/Low.h"\n#include "../support/Harness.h"\n',
}
CASES = [
    # (name, files added or replaced, lines the report must hold; none: it passes)
    ("clean", {}, []),
    ("upward include", {"src/low/Low.cpp": '#include "high/High.h"\n'},
     ["src/low/Low.cpp:1: low includes include/high/High.h of high, which it does not use"]),
    ("upward include from a header", {"include/low/Up.h": '#pragma once\n#  include "high/High.h"\n'},
     ["include/low/Up.h:2: low includes include/high/High.h of high"]),
    ("file in no library", {"include/other/Other.h": "#pragma once\n"},
     ["include/other/Other.h: in no library"]),
    ("test above its layer", {"tests/low/UpTest.cpp": '#include "high/High.h"\n'},
     ["tests/low/UpTest.cpp:1: low includes include/high/High.h of high"]),
    ("test in no library", {"tests/lost/LostTest.cpp": '#include "low/Low.h"\n'},
     ["tests/lost/LostTest.cpp: in no library's tests"]),
    ("test above its layer through a helper", {"tests/low/UpTest.cpp": '#include "Harness.h"\n'},
     ["tests/low/UpTest.cpp:1: low includes tests/support/Harness.h of high"]),
    ("test above its layer through a helper's path", {"tests/low/UpTest.cpp": '#include "../support/Harness.h"\n'},
     ["tests/low/UpTest.cpp:1: low includes tests/support/Harness.h of high"]),
    ("helper above its layer", {"tests/Helper.h": '#pragma once\n#include "high/High.h"\n'},
     ["tests/Helper.h:2: low includes include/high/High.h of high"]),
    ("helper of tools above its layer", {"tools/host/Up.h": '#pragma once\n#include "high/High.h"\n'},
     ["tools/host/Up.h:2: low includes include/high/High.h of high"]),
    ("helper in no library", {"tools/Other.h": '#pragma once\n',
                              "tests/low/OtherTest.cpp": '#include "Other.h"\n'},
     ["tests/low/OtherTest.cpp:1: includes tools/Other.h, which is in no library"]),
    ("header cycle", {"include/low/A.h": '#pragma once\n#include "low/B.h"\n',
                      "include/low/B.h": '#pragma once\n#include "low/A.h"\n'},
     ["include cycle: include/low/A.h -> include/low/B.h -> include/low/A.h"]),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(root, "layers.txt"), "w", encoding="utf-8") as f:
            f.write(MAP)
        result = subprocess.run([sys.executable, CHECK, root, os.path.join(root, "layers.txt")],
                                capture_output=True, text=True, check=False)
        return result.returncode, result.stdout


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, added, expected in CASES:
            with self.subTest(name):
                code, report = run_check({**CLEAN, **added})
                self.assertEqual(code, 1 if expected else 0, report)
                for line in expected:
                    self.assertIn(line, report)
                self.assertIn(f"{len(expected)} faults", report)


if __name__ == "__main__":
    unittest.main()
