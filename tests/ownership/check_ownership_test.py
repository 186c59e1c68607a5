#!/usr/bin/env python3
"""The ownership check on small trees: each case adds files to a clean tree and says what the
check must report."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_ownership.py")

BACKLOG_HEAD = "# Files still counting by hand.\n"
CLEAN = {
    "src/ui/Held.cpp": "void hold() { util::Ref<Font> font = util::Ref<Font>::adopt(new Font()); font.reset(); }\n",
    "src/ui/Text.cpp": "void text() { const util::MallocText copy(::strdup(\"a\")); }\n",
    "src/bindings/runtime.cpp": "void keep(Object* o) { util::retain(o); util::release(o); }\n",
    "include/util/Ref.h": "~Ref() { util::release(m_object); }\n",
}
HAND = "src/ui/Hand.cpp"
CASES = [
    # (name, files added or replaced, backlog entries, lines the report must hold; none: it passes)
    ("clean", {}, [], []),
    ("qualified release", {HAND: "void f(Object* o) { util::release(o); }\n"}, [],
     [f"{HAND}: calls retain/release by hand"]),
    ("unqualified retain", {HAND: "void f(Object* o) { retain (o); }\n"}, [],
     [f"{HAND}: calls retain/release by hand"]),
    ("free of a text", {HAND: "void f(char* t) { std::free(t); }\n"}, [], [f"{HAND}: calls free by hand"]),
    ("both", {HAND: "void f(Object* o, char* t) { util::retain(o); free(t); }\n"}, [],
     [f"{HAND}: calls retain/release and free by hand"]),
    ("listed in the backlog", {HAND: "void f(Object* o) { util::release(o); }\n"}, [HAND], []),
    ("backlog entry that no longer counts", {HAND: "void f() {}\n"}, [HAND],
     [f"scripts/check_ownership_backlog.txt: {HAND} no longer counts by hand"]),
    # Not the count: methods of the object, calls on handles, comments and texts.
    ("methods and handles",
     {HAND: "void f(IPlugView* v, util::Ref<Font>& r, GlContext& c) {\n"
            "    v->release(); r.release(); c.release(); release(); addRef();\n"
            "    Vst3RunLoop::release(bridge); x.free(p);\n}\n"
            "uint32 release() override { return 1; }\n"}, [], []),
    ("comments and texts", {HAND: "// util::release(o) by hand\nconst char* t = \"std::free(p)\";\n"}, [], []),
    ("an owner of the count", {"include/util/Vector.h": "void f(T v) { release(v); }\n"}, [], []),
]


def run_check(files, backlog):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        os.makedirs(os.path.join(root, "scripts"))
        with open(os.path.join(root, "scripts", "check_ownership_backlog.txt"), "w", encoding="utf-8") as f:
            f.write(BACKLOG_HEAD + "".join(entry + "\n" for entry in backlog))
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)
        return result.returncode, result.stdout


class CheckOwnershipTest(unittest.TestCase):
    def test_cases(self):
        for name, added, backlog, expected in CASES:
            with self.subTest(name):
                code, report = run_check({**CLEAN, **added}, backlog)
                self.assertEqual(code, 1 if expected else 0, report)
                for line in expected:
                    self.assertIn(line, report)
                self.assertEqual(len(report.splitlines()), len(expected), report)


if __name__ == "__main__":
    unittest.main()
