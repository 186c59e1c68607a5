#!/usr/bin/env bash
# Release build with the benchmarks, then one run of them. Arguments go to the benchmark program
# (for example --benchmark_filter=peak); without any, nine repetitions in random order report
# their medians, so that every case sees the same spells of a busy machine.
# VANTOR_BENCH_PROGRAM=ui_bench runs the toolkit's benchmarks instead of the meter's.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF -DVANTOR_BENCH=ON
program="${VANTOR_BENCH_PROGRAM:-vantor_bench}"
cmake --build build/release -j "$(nproc)" --target "$program"
if [ $# -eq 0 ]; then
  set -- --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
fi
build/release/bench/"$program" "$@"
