#!/usr/bin/env python3
"""The reserved-name check on small trees: each case adds files to a clean tree, with the check's
allowed names, and says what the check must report."""
import importlib.util
import os
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_names.py")
FOUND = importlib.util.spec_from_file_location("check_names", CHECK)
check_names = importlib.util.module_from_spec(FOUND)
FOUND.loader.exec_module(check_names)

ENUM = "include/ui/base/Side.h"
CLEAN = {
    ENUM: "enum Side { SIDE_LEFT = 0, SIDE_RIGHT = 1, SIDE__count = 2 };\n"
          "enum Turn { TURN_LEFT, TURN_RIGHT, TURN__count };\n"
          "constexpr uint32_t SIDE_EVENT__first = 4;\nconstexpr uint32_t SIDE_EVENT__last = 5;\n",
    "src/ui/core/Tree.cpp": "class Tree::_Node {};\nint f() { return __builtin_expect(SIDE__count, 2); }\n"
                            "#if defined(__clang__)\n#endif\nswig_type_info* t = SWIGTYPE_p_ui__Tree;\n",
    "resources/scripts/view.lua": "for side = 0, ui.SIDE__count - 1 do print(_G, _VERSION) end\n"
                                  "local t = setmetatable({}, { __index = ui })\n",
}
ALLOWED = {"_Node"}
CODE = "src/ui/core/Code.cpp"
SCRIPT = "resources/scripts/view.lua"
CASES = [
    # (name, files added or replaced, allowed names, lines the report must hold; none: it passes)
    ("clean", {}, ALLOWED, []),
    ("nested name", {CODE: "class Tree::_Leaf {};\n"}, ALLOWED, [f"{CODE}:1: reserved name _Leaf"]),
    ("double underscore", {CODE: "int a__b = 0;\n"}, ALLOWED, [f"{CODE}:1: reserved name a__b"]),
    ("in a comment or a text", {CODE: "// _Leaf\n/* a__b */\nconst char* t = \"_Leaf a__b\";\n"}, ALLOWED, []),
    ("an allowed name that is gone", {}, ALLOWED | {"_Gone"},
     ["scripts/check_names.py: allowed name _Gone no longer occurs"]),
    ("an allowed name only in a comment is gone", {CODE: "// class _Gone\n"}, ALLOWED | {"_Gone"},
     ["scripts/check_names.py: allowed name _Gone no longer occurs"]),
    ("a count that no enumeration declares", {CODE: "int n = SIDES__count;\n"}, ALLOWED,
     [f"{CODE}:1: reserved name SIDES__count, a count or range that no enumeration declares"]),
    ("a script's count that no enumeration declares", {SCRIPT: "local n = vantor.KSCALE__count\n"}, ALLOWED,
     [f"{SCRIPT}:1: reserved name KSCALE__count, not a count or range that an enumeration declares"]),
    ("a script's nested name", {SCRIPT: "local n = _Private\n"}, ALLOWED,
     [f"{SCRIPT}:1: reserved name _Private, not a count or range that an enumeration declares"]),
    ("a script's comments and texts", {SCRIPT: "-- _Private\n--[[ a__b ]]\nlocal t = \"SIDES__count\"\n"},
     ALLOWED, []),
]


def run_check(files, allowed):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        return check_names.check(root, set(allowed))


class CheckNamesTest(unittest.TestCase):
    def test_cases(self):
        for name, added, allowed, expected in CASES:
            with self.subTest(name):
                self.assertEqual(run_check({**CLEAN, **added}, allowed), expected)


if __name__ == "__main__":
    unittest.main()
