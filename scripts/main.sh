#!/usr/bin/env bash
# Release build of the plug-in module, installed into ~/.vst3, then loaded from there as a host
# loads it by a small host of ours (tools/vst3_check), which prints what a host sees and draws
# the editor into a picture.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF
cmake --build build/release -j "$(nproc)" --target vantor_module vst3_check

bundle=VantorKMeter.vst3
target="$HOME/.vst3"
mkdir -p "$target"
rm -rf "${target:?}/$bundle"
cp -R "build/release/product/module/$bundle" "$target/"
echo "Installed $target/$bundle"
# What the module takes from a host's process: the libraries README.md lists, no Lua or libcurl.
/usr/bin/python3 tests/product/module_symbols.py "$target/$bundle/Contents/x86_64-linux/VantorKMeter.so" README.md
# vst3_check also opens the editor (on an Xvfb of its own when DISPLAY is not set) and draws it.
picture="$PWD/build/release/vst3_check-editor.png"
rm -f "$picture"
build/release/tools/vst3_check "$target/$bundle" "$picture"
if [ -f "$picture" ]; then
  echo "Picture of the editor: $picture"
else
  echo "No picture of the editor (no X server)"
fi
