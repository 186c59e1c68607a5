#!/usr/bin/env bash
# Release build, then a run that shows the system working.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF
cmake --build build/release -j "$(nproc)"
build/release/tools/foundation_demo
