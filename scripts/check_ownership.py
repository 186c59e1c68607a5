#!/usr/bin/env python3
"""Fails on a raw reference count or a raw free of a malloc'd text outside the files allowed.

Counted objects are held by util::Ref<T> (util::AutoRef where scripts see them); util::retain and
util::release are called by hand only where the handles and the count are implemented and in the
bindings' run time. Texts from malloc are held by util::MallocText. Files that still count or
free by hand are listed in BACKLOG until converted: the list only shrinks.

Usage: check_ownership.py ROOT
"""
import os
import re
import sys

FOLDERS = ("src", "include", "product", "bench", "tools", "fuzz")
EXTENSIONS = (".h", ".hpp", ".c", ".cc", ".cpp")

# Where manual counting belongs.
OWNERS = {
    "include/util/Ref.h",
    "include/util/RefCount.h",
    "src/util/RefCount.cpp",
    "include/util/AutoRef.h",
    "src/util/AutoRef.cpp",
    "include/util/WeakRef.h",
    "src/util/WeakRef.cpp",
    "include/util/MallocText.h",
    # The list type that scripts see: it counts the counted objects among its elements itself.
    "include/util/Vector.h",
}
OWNER_FOLDERS = ("src/bindings/",)

# A call of retain or release with an object (not a member call on a handle, nor a call without
# arguments: the VST3 interfaces' own addRef/release pair and an OpenGL context's release are
# methods of the object itself) or of free.
COUNT_CALL = re.compile(r"(?:(?<![\w.>:])(?:util::)?|(?<![\w.>])util::)(?:retain|release)\s*\((?!\s*\))")
FREE_CALL = re.compile(r"(?<![\w.>:])(?:std::)?free\s*\(")
# Comments and literals are not code.
SKIP = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
# A declaration or definition of the functions themselves.
DECLARATION = re.compile(r"(?:void|inline|T\*|bool)\s+(?:retain|release)\s*\(")



def uses(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = SKIP.sub(" ", f.read())
    text = DECLARATION.sub(" ", text)
    return bool(COUNT_CALL.search(text)), bool(FREE_CALL.search(text))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    backlog_file = os.path.join(root, "scripts", "check_ownership_backlog.txt")
    with open(backlog_file, encoding="utf-8") as f:
        backlog = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    faults = []
    still = set()
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(EXTENSIONS):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                if relative in OWNERS or relative.startswith(OWNER_FOLDERS):
                    continue
                counts, frees = uses(path)
                if not (counts or frees):
                    continue
                if relative in backlog:
                    still.add(relative)
                    continue
                what = " and ".join(w for w, on in (("retain/release", counts), ("free", frees)) if on)
                faults.append(f"{relative}: calls {what} by hand; hold the object in util::Ref<T> "
                              "(or the text in util::MallocText)")
    for entry in sorted(backlog - still):
        faults.append(f"scripts/check_ownership_backlog.txt: {entry} no longer counts by hand; remove it from the list")
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
