#!/usr/bin/env bash
# Release build with the benchmarks, then one run of them. Arguments go to the benchmark program
# (for example --benchmark_filter=peak); without any, nine repetitions in random order report
# their medians, so that every case sees the same spells of a busy machine.
# VANTOR_BENCH_PROGRAM=vantor_toolkit_bench runs the toolkit's benchmarks instead of the meter's;
# vantor_editor_bench the editor's meters alone; vantor_editor_host_bench the open editor through
# the bundle (needs Xvfb, skipped without it; about five minutes with the default arguments).
# VANTOR_AVX512=OFF builds (in build/release-avx2) without the AVX-512 versions of the vector
# routines: on a processor with AVX-512 it measures what processors without it run.
# VANTOR_BENCH_CPU=n runs the benchmarks on processor n alone (taskset), away from the scheduler's
# moves on a shared machine; vantor_editor_host_bench runs each cost case both unpinned and pinned
# itself, and takes n as the processor of its pinned cases.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
avx512=${VANTOR_AVX512:-ON}
if [ "$avx512" = OFF ]; then
  build=build/release-avx2
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF -DVANTOR_BENCH=ON \
  -DVANTOR_AVX512="$avx512"
program="${VANTOR_BENCH_PROGRAM:-vantor_bench}"
cmake --build "$build" -j "$(nproc)" --target "$program"
if [ $# -eq 0 ]; then
  set -- --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
fi
if [ -n "${VANTOR_BENCH_CPU:-}" ] && [ "$program" != vantor_editor_host_bench ]; then
  exec taskset -c "$VANTOR_BENCH_CPU" "$build"/bench/"$program" "$@"
fi
"$build"/bench/"$program" "$@"
