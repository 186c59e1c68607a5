#!/usr/bin/env python3
"""Fails on any include of a library that the including file's library does not use.

Usage: check_layers.py SOURCE_DIR LAYER_MAP
LAYER_MAP is the layer map that cmake/Layers.cmake writes (layers.txt in the build folder): one
line per library, "NAME|USES|PATHS|TESTS", lists separated by spaces. A file of include/, src/ or
product/ belongs to the library whose path names it (a file named without its extension before
the folder that holds it). A file of tests/, and a helper of tools/ that tests use, belongs to
the library that names it among its tests, else to the library with the longest test folder
that holds it: test helpers belong to a layer like the tests. A file may include the headers of
its own library and of those it uses, directly or through others. Includes are looked for
beside the including file, under include/ and under the project root; an include from tests/
or tools/ found nowhere there is a helper reached through the tests' include folders: every
file of tests/ and tools/ whose path ends with the included one, of which one must be
includable. Includes found nowhere (system and generated headers) are not checked. Our headers
include each other without a cycle. Prints each offending include, each file in no library and
each cycle, and exits 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*[#%]\s*(?:include|import)\s+"([^"]+)"')
SOURCE_TOPS = ("include", "src", "product")
SOURCE_EXTENSIONS = (".h", ".cpp", ".c", ".i")
TEST_EXTENSIONS = (".h", ".cpp", ".c")
HELPER_TOPS = ("tests/", "tools/")


class LayerMap:
    def __init__(self, root, path):
        self.uses, self.folders, self.files, self.tests = {}, {}, {}, {}
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line:
                    continue
                name, uses, paths, tests = line.split("|")
                self.uses[name] = uses.split()
                for entry in paths.split():
                    table = self.folders if os.path.isdir(os.path.join(root, entry)) else self.files
                    if entry in table:
                        raise SystemExit(f"{path}: {entry} belongs to {table[entry]} and {name}")
                    table[entry] = name
                for folder in tests.split():
                    if folder in self.tests:
                        raise SystemExit(f"{path}: the tests {folder} belong to {self.tests[folder]} and {name}")
                    self.tests[folder] = name
        self.reach = {name: self._closure(name) for name in self.uses}

    def _closure(self, name):
        seen, stack = set(), [name]
        while stack:
            current = stack.pop()
            if current in seen:
                continue
            seen.add(current)
            stack.extend(self.uses.get(current, []))
        return seen

    def owner(self, path):
        """The library of a file of include/, src/ or product/ (relative to the root)."""
        if path in self.files:
            return self.files[path]
        stem = os.path.splitext(path)[0]
        if stem in self.files:
            return self.files[stem]
        return self.folders.get(os.path.dirname(path))

    def test_owner(self, path):
        """The library of a test file or test helper: the one that names it, else the longest
        test folder that holds it."""
        stem = os.path.splitext(path)[0]
        if stem in self.tests:
            return self.tests[stem]
        folder = os.path.dirname(path)
        while folder:
            if folder in self.tests:
                return self.tests[folder]
            folder = os.path.dirname(folder)
        return None


def resolve(root, path, included, helpers):
    """The files that the include may name, relative to the root: the one found beside the
    including file, under include/ or under the root; else, for a test or helper, the helpers
    whose path ends with the included one. Empty when it is not one of ours."""
    for candidate in (os.path.join(os.path.dirname(path), included),
                      os.path.join("include", included), included):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return [candidate]
    if not path.startswith(HELPER_TOPS):
        return []
    suffix = "/" + os.path.normpath(included)
    return [helper for helper in helpers if helper.endswith(suffix)]


def files_under(root, top, extensions):
    for folder, dirs, names in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(extensions):
                yield os.path.relpath(os.path.join(folder, name), root)


def owner_of(layers, path):
    """The library of any file of ours: a test or helper by its tests, the rest by its paths."""
    return layers.test_owner(path) if path.startswith(HELPER_TOPS) else layers.owner(path)


def check_file(root, layers, path, own, faults, graph, helpers):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            targets = resolve(root, path, match.group(1), helpers)
            if not targets:
                continue
            graph.setdefault(path, []).append(targets[0])
            owners = [owner_of(layers, target) for target in targets]
            if any(used is not None and used in layers.reach[own] for used in owners):
                continue
            target, used = targets[0], owners[0]
            if used is None:
                faults.append(f"{path}:{number}: includes {target}, which is in no library")
            else:
                faults.append(f"{path}:{number}: {own} includes {target} of {used}, which it does not use")


def header_cycles(graph):
    """Each cycle of includes among the headers, once, as the list of its files."""
    cycles, state = [], {}
    for start in sorted(graph):
        if start in state:
            continue
        # stack: (file, its includes not yet followed); path: the files on the stack.
        stack, path = [(start, iter(graph.get(start, [])))], [start]
        state[start] = "open"
        while stack:
            node, targets = stack[-1]
            target = next(targets, None)
            if target is None:
                state[node] = "done"
                stack.pop()
                path.pop()
            elif state.get(target) == "open":
                cycles.append(path[path.index(target):] + [target])
            elif target not in state:
                state[target] = "open"
                stack.append((target, iter(graph.get(target, []))))
                path.append(target)
    return cycles


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    root, map_path = argv[1], argv[2]
    layers = LayerMap(root, map_path)
    faults = []
    files = 0
    graph = {}
    # The tests, and the helpers of tools/ that a library names among its tests (the rest of
    # tools/ are programs of their own).
    tests = list(files_under(root, "tests", TEST_EXTENSIONS))
    tests += [path for path in files_under(root, "tools", TEST_EXTENSIONS) if layers.test_owner(path)]
    helpers = [path for path in tests if path.endswith(".h")]
    helpers += [path for path in files_under(root, "tools", (".h",)) if path not in helpers]
    for top in SOURCE_TOPS:
        for path in files_under(root, top, SOURCE_EXTENSIONS):
            own = layers.owner(path)
            if own is None:
                faults.append(f"{path}: in no library")
                continue
            files += 1
            check_file(root, layers, path, own, faults, graph, helpers)
    for path in tests:
        own = layers.test_owner(path)
        if own is None:
            faults.append(f"{path}: in no library's tests")
            continue
        files += 1
        check_file(root, layers, path, own, faults, graph, helpers)
    for cycle in header_cycles(graph):
        faults.append("include cycle: " + " -> ".join(cycle))
    for fault in faults:
        print(fault)
    print(f"{files} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
