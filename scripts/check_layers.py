#!/usr/bin/env python3
"""Fails on any include of a later toolkit layer from an earlier one.

Usage: check_layers.py SOURCE_DIR LAYER...   (layers lowest first, e.g. base graphics ... document)
Every file of include/ui/LAYER and src/ui/LAYER may include "ui/OTHER/..." only for OTHER at or
below LAYER. The adaptor, the DSP and the engine (the files directly in TOOLKIT_FREE's folders)
include nothing of the toolkit, the editor view or the editor. Prints each offending include and
exits 1; exits 0 when there is none.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"ui/([a-z_/]+)/[A-Za-z0-9_]+\.h"')
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
TOOLKIT_FREE = ("include/plg", "src/plg", "include/dsp", "src/dsp", "product")
TOOLKIT = ("ui/", "plg/view/", "product/editor/")


def layer_of(path, layers):
    """The longest layer whose folder holds the path (widgets/menus before widgets)."""
    for layer in sorted(layers, key=len, reverse=True):
        if path.startswith(layer + "/"):
            return layer
    return None


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    root, layers = argv[1], argv[2:]
    rank = {layer: i for i, layer in enumerate(layers)}
    faults = 0
    files = 0
    for top in ("include/ui", "src/ui"):
        base = os.path.join(root, top)
        for folder, _, names in os.walk(base):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                own = layer_of(os.path.relpath(path, base), layers)
                if own is None:
                    print(f"{path}: in no layer")
                    faults += 1
                    continue
                files += 1
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = layer_of(match.group(1) + "/", layers)
                        if target is None:
                            print(f"{path}:{number}: includes ui/{match.group(1)}, which is in no layer")
                            faults += 1
                        elif rank[target] > rank[own]:
                            print(f"{path}:{number}: {own} includes {target}, a later layer")
                            faults += 1
    for top in TOOLKIT_FREE:
        folder = os.path.join(root, top)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            path = os.path.join(folder, name)
            if not name.endswith((".h", ".cpp")) or not os.path.isfile(path):
                continue
            files += 1
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = ANY_INCLUDE.match(line)
                    if match and match.group(1).startswith(TOOLKIT):
                        print(f"{path}:{number}: {top} includes {match.group(1)}, which the toolkit-free code must not")
                        faults += 1
    print(f"{files} files, {faults} upward includes")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
