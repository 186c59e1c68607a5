#!/usr/bin/env python3
"""Fails on an identifier reserved to the implementation (one that begins with an underscore and
a capital letter, or holds a double underscore) in our C and C++ sources, unless the toolkit's
interface fixes it (ALLOWED), it follows the enumerations' convention (X__count, X__first,
X__last), or the compiler, the C library, X11, the sanitizers, Lua or SWIG define it.

Usage: check_names.py ROOT
"""
import os
import re
import sys

FOLDERS = ("src", "include", "product", "tests", "bench", "tools", "fuzz")
EXTENSIONS = (".h", ".hpp", ".c", ".cc", ".cpp", ".i")

# Nested names the toolkit's interface fixes.
ALLOWED = {
    # Repaint manager, fonts, images, combo boxes.
    "_DirtyRegion", "_Frame", "_RepaintTask", "_UpdateTask", "_FontEntry", "_OglImage",
    "_ArrowIcon", "_CellRenderer", "_SelectedIcon", "_MenuElementList",
    # The document's script hooks.
    "_ScriptAction", "_ScriptFocusListener", "_ScriptMouseListener", "_ScriptMouseMotionListener",
    "_ScriptTask",
    # The deferred graphics' commands.
    "_Command", "_DrawArc", "_DrawImage", "_DrawLinef", "_DrawPolygonf", "_DrawPolygoni",
    "_DrawPolylinef", "_DrawPolylinei", "_DrawRect", "_DrawRoundRect", "_DrawStringf", "_FillArc",
    "_FillPolygonf", "_FillPolygoni", "_FillRect", "_FillRoundRect", "_SetBlendFactors", "_SetClip",
    "_SetClipEnabled", "_SetColorMask", "_SetColorModulateEnabled", "_SetFont",
    "_SetLineSmoothingEnabled", "_SetLineWidth", "_SetPaintPattern", "_SetTransform",
    # X11's structure tags, the C library's buffering mode, Lua's metamethods.
    "_XDisplay", "_XEvent", "_IOLBF", "__eq", "__lt",
}
# The compiler's and the sanitizers' names, the enumerations' counts and ranges, SWIG's types.
ALLOWED_PATTERN = re.compile(
    r"^(__\w+__|__(builtin|sanitizer|asan|lsan|tsan)_\w+|[A-Z][A-Z0-9_]*__(count|first|last)"
    r"|SWIGTYPE_p_\w+)$")

# Comments, string and character literals (raw ones too) and identifiers, in source order.
TOKEN = re.compile(r'''//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|[A-Za-z_]\w*''',
                   re.S)
RESERVED = re.compile(r"^_[A-Z]|__")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    found = []
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(EXTENSIONS):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in TOKEN.finditer(text):
                    word = match.group(0)
                    if not (word[0].isalpha() or word[0] == "_") or word.startswith('R"'):
                        continue
                    if RESERVED.search(word) and word not in ALLOWED and not ALLOWED_PATTERN.match(word):
                        line = text.count("\n", 0, match.start()) + 1
                        found.append(f"{os.path.relpath(path, root)}:{line}: reserved name {word}")
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} reserved name(s): use a plain nested name (see scripts/check_names.py).")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
