"""Reads a module's dynamic section and symbol table with readelf and checks what it takes from
the host's process: no Lua or libcurl symbol imported or exported, only the entry points
exported, and exactly the libraries that README.md lists under "Run-time libraries" as its
DT_NEEDED entries. Libraries whose names match an --allow pattern are left out of the comparison
(a sanitized build needs the sanitizers' runtimes, whose own __tls_get_addr stands in for the
dynamic linker's).

usage: module_symbols.py MODULE.so README.md [--allow REGEX]..."""

import re
import subprocess
import sys

ENTRY_POINTS = {"GetPluginFactory", "ModuleEntry", "ModuleExit", "bundleEntry", "bundleExit"}
FOREIGN = re.compile(r"^(lua|curl_)")


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], check=True, capture_output=True, text=True).stdout


def needed(module):
    return [m.group(1) for m in re.finditer(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", readelf("-d", module))]


def symbols(module):
    """(name without version, defined, binding) of each dynamic symbol."""
    result = []
    for line in readelf("--dyn-syms", module).splitlines():
        fields = line.split()
        if len(fields) < 8 or not fields[0].rstrip(":").isdigit():
            continue
        name = fields[7].split("@")[0]
        if name:
            result.append((name, fields[6] != "UND", fields[4]))
    return result


def listed(readme):
    """The sonames listed as "- `soname` ..." in the README's "Run-time libraries" section."""
    names = []
    inside = False
    with open(readme, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                inside = line.strip() == "## Run-time libraries"
                continue
            m = re.match(r"^- `([^`]+)`", line)
            if inside and m:
                names.append(m.group(1))
    return names


def check(module, readme, allowed):
    faults = []
    for name, defined, binding in symbols(module):
        if FOREIGN.match(name):
            faults.append(f"{'exports' if defined else 'imports'} {name}")
        elif defined and binding in ("GLOBAL", "WEAK") and name not in ENTRY_POINTS:
            faults.append(f"exports {name}")
    libraries = needed(module)
    for library in libraries:
        if re.match(r"^lib(curl|lua)", library):
            faults.append(f"needs {library}")
    expected = [l for l in listed(readme) if not any(re.fullmatch(a, l) for a in allowed)]
    if not listed(readme):
        faults.append(f"{readme} lists no run-time libraries")
    taken = [l for l in libraries if not any(re.fullmatch(a, l) for a in allowed)]
    for library in sorted(set(taken) - set(expected)):
        faults.append(f"needs {library}, which {readme} does not list")
    for library in sorted(set(expected) - set(taken)):
        faults.append(f"does not need {library}, which {readme} lists")
    return faults


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    module, readme = argv[1], argv[2]
    allowed = [argv[i + 1] for i in range(3, len(argv) - 1) if argv[i] == "--allow"]
    faults = check(module, readme, allowed)
    for fault in faults:
        print(f"{module}: {fault}")
    if not faults:
        print(f"{module}: needs {', '.join(needed(module))}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
