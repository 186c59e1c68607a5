#!/usr/bin/env bash
# Release build of the plug-in module, installed into ~/.vst3, then loaded from there as a host
# loads it by a small host of ours (tools/vst3_check), which prints what a host sees.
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
build/release/tools/vst3_check "$target/$bundle"
