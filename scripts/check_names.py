#!/usr/bin/env python3
"""Fails on an identifier reserved to the implementation (one that begins with an underscore and
a capital letter, or holds a double underscore) in our C and C++ sources, unless the toolkit's
interface fixes it (ALLOWED), it is a count or range of the enumerations' convention (X__count,
X__first, X__last) that the sources declare, or the compiler, the C library, X11, the sanitizers,
Lua or SWIG define it. Fails as well on an ALLOWED name that no longer occurs in the sources (the
list shrinks with the code), and on a name of that convention in a shipped script that the sources
do not declare (the scripts reach the modules' counts and ranges by those names).

Usage: check_names.py ROOT
"""
import os
import re
import sys

FOLDERS = ("src", "include", "product", "tests", "bench", "tools", "fuzz")
EXTENSIONS = (".h", ".hpp", ".c", ".cc", ".cpp", ".i")
# The shipped scripts.
SCRIPT_FOLDERS = ("resources",)

# Nested names the toolkit's interface fixes.
ALLOWED = {
    # Repaint manager, fonts, combo boxes.
    "_DirtyRegion", "_Frame", "_RepaintTask", "_UpdateTask", "_FontEntry", "_MenuElementList",
    # The document's script hooks.
    "_ScriptAction", "_ScriptFocusListener", "_ScriptMouseListener", "_ScriptMouseMotionListener",
    "_ScriptTask",
    # X11's structure tags, the C library's buffering mode, Lua's metamethods.
    "_XDisplay", "_XEvent", "_IOLBF", "__eq", "__lt",
}
# The compiler's and the sanitizers' names, SWIG's types.
ALLOWED_PATTERN = re.compile(r"^(__\w+__|__(builtin|sanitizer|asan|lsan|tsan)_\w+|SWIGTYPE_p_\w+)$")
# The enumerations' counts and ranges: allowed where the sources declare them.
CONVENTION = re.compile(r"^[A-Z][A-Z0-9_]*__(count|first|last)$")
# Lua's own names in scripts: its globals (_G, _VERSION) and metamethods.
SCRIPT_PATTERN = re.compile(r"^(_G|_VERSION|__[a-z]+)$")

# Comments, string and character literals (raw ones too) and identifiers, in source order.
TOKEN = re.compile(r'''//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|[A-Za-z_]\w*''',
                   re.S)
# The same in Lua: long comments and strings, comments, strings and identifiers.
LUA_TOKEN = re.compile(r'''--\[(=*)\[.*?\]\1\]|--[^\n]*|\[(=*)\[.*?\]\2\]'''
                       r'''|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|[A-Za-z_]\w*''', re.S)
RESERVED = re.compile(r"^_[A-Z]|__")
# A count or range declared: an enumerator or constant given its value, or an enumeration's last
# enumerator.
DECLARED = re.compile(r"\b([A-Z][A-Z0-9_]*__(?:count|first|last))\s*(?:=(?!=)|,?\s*\})")


def identifiers(root, folders, extensions, token):
    """(path, line, word) of every identifier outside comments and literals."""
    for folder in folders:
        for directory, _, files in sorted(os.walk(os.path.join(root, folder))):
            for name in sorted(files):
                if not name.endswith(extensions):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in token.finditer(text):
                    word = match.group(0)
                    if (word[0].isalpha() or word[0] == "_") and not word.startswith('R"'):
                        yield os.path.relpath(path, root), text.count("\n", 0, match.start()) + 1, word


def declared_names(root):
    found = set()
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith(EXTENSIONS):
                    with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as f:
                        found.update(DECLARED.findall(f.read()))
    return found


def check(root, allowed):
    """The report's lines: reserved names found, and allowed names gone."""
    found = []
    used = set()
    declared = declared_names(root)
    for path, line, word in identifiers(root, FOLDERS, EXTENSIONS, TOKEN):
        if not RESERVED.search(word):
            continue
        if word in allowed:
            used.add(word)
        elif CONVENTION.match(word):
            if word not in declared:
                found.append(f"{path}:{line}: reserved name {word}, a count or range that no enumeration declares")
        elif not ALLOWED_PATTERN.match(word):
            found.append(f"{path}:{line}: reserved name {word}")
    for path, line, word in identifiers(root, SCRIPT_FOLDERS, (".lua",), LUA_TOKEN):
        if RESERVED.search(word) and not SCRIPT_PATTERN.match(word) and word not in declared:
            found.append(f"{path}:{line}: reserved name {word}, not a count or range that an enumeration declares")
    for word in sorted(allowed - used):
        found.append(f"scripts/check_names.py: allowed name {word} no longer occurs")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    found = check(root, ALLOWED)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} name problem(s): use a plain nested name, drop a name that is gone from ALLOWED "
              "(see scripts/check_names.py).")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
