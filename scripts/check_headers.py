#!/usr/bin/env python3
"""Fails on a header that a build unit takes from a package the set-up script does not install.

Usage: check_headers.py SOURCE_DIR BUILD_DIR [SETUP_SCRIPT]

Reads the build's own dependency records (`ninja -t deps`). Every header taken from outside the
checkout and the build folder must belong to a package that SETUP_SCRIPT (default:
scripts/setup.sh) lists in its `packages=(...)` array, or to one of their dependencies, as
installed here (`dpkg -S`, `dpkg-query`). No unit may take a Lua
header from the system: Lua's headers come from deps/lua5.1 and the build folder only. A green
build on a developer's machine can otherwise hide a package that only a leftover install
supplied. Prints each offending header with its package and exits 1; exits 0 when there is none.
"""
import os
import re
import subprocess
import sys

LUA_HEADERS = re.compile(r"^(lua|luaconf|lualib|lauxlib|lua5\.1-deb-multiarch)\.h$|^lua\.hpp$")


def listed_packages(setup_script):
    """The names in the script's packages=( ... ) array, comments left out."""
    with open(setup_script, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r"^packages=\((.*?)^\)", text, re.S | re.M)
    if not match:
        sys.exit(f"{setup_script}: no packages=( ... ) array")
    names = []
    for line in match.group(1).splitlines():
        names.extend(line.split("#", 1)[0].split())
    return names


def closure(packages):
    """The listed packages and everything they depend on (Depends, Pre-Depends, through what
    installed packages provide), as installed on this machine."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f", "${Package}\t${db:Status-Abbrev}\t${Depends}, ${Pre-Depends}\t${Provides}\n"],
        capture_output=True, text=True, check=True).stdout
    depends, providers = {}, {}
    for line in out.splitlines():
        name, status, needs, provides = line.split("\t")
        if not status.startswith("ii"):
            continue
        depends[name] = [re.sub(r"[ (:].*", "", alt.strip()) for alt in re.split(r"[,|]", needs)
                         if alt.strip()]
        for virtual in provides.split(","):
            if virtual.strip():
                providers.setdefault(re.sub(r"[ (].*", "", virtual.strip()), []).append(name)
    names, todo = set(), list(packages)
    while todo:
        name = todo.pop()
        if name in names:
            continue
        names.add(name)
        todo.extend(depends.get(name, []))
        todo.extend(providers.get(name, []))
    return names


def system_headers(build_dir, roots):
    """Every header a unit of the build took from outside ROOTS."""
    out = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True,
                         check=True).stdout
    named = {os.path.normpath(os.path.join(build_dir, line.strip()))
             for line in out.splitlines() if line.startswith(" ")}
    inside = lambda p: any(p == r or p.startswith(r + os.sep) for r in roots)
    return {p for p in named if not inside(p) and not inside(os.path.realpath(p))}


def owners(paths):
    """Package of each path by dpkg's records (the path as named, else its real path)."""
    found = {}
    for candidates in (sorted(paths), sorted({os.path.realpath(p) for p in paths})):
        if not candidates:
            continue
        out = subprocess.run(["dpkg", "-S", *candidates], capture_output=True, text=True,
                             check=False).stdout
        for line in out.splitlines():
            names, _, path = line.partition(": ")
            if path and "diversion" not in names:
                found.setdefault(path, [n.strip().split(":", 1)[0] for n in names.split(",")])
    return {p: found.get(p) or found.get(os.path.realpath(p)) for p in paths}


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__)
        return 2
    source_dir, build_dir = os.path.realpath(argv[1]), os.path.realpath(argv[2])
    setup_script = argv[3] if len(argv) == 4 else os.path.join(source_dir, "scripts", "setup.sh")
    headers = system_headers(build_dir, (source_dir, build_dir))
    allowed = closure(listed_packages(setup_script))
    faults = 0
    for header, packages in sorted(owners(headers).items()):
        if LUA_HEADERS.match(os.path.basename(header)):
            print(f"{header}: a Lua header from the system ({', '.join(packages or ['no package'])}); "
                  "Lua's headers come from deps/lua5.1")
            faults += 1
        elif packages is None:
            print(f"{header}: belongs to no installed package")
            faults += 1
        elif not any(p in allowed for p in packages):
            print(f"{header}: from {', '.join(packages)}, which {os.path.basename(setup_script)} "
                  "does not install")
            faults += 1
    print(f"{len(headers)} system headers, {faults} not from the set-up script's packages")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
