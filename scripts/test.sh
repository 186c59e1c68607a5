#!/usr/bin/env bash
# Builds the sanitized test configurations and runs the whole test suite:
# every test under AddressSanitizer + UndefinedBehaviorSanitizer, then the tests of the vector
# routines and the meters (label "release") on the code as it ships, built with the Release
# flags, then the tests of code shared between threads under ThreadSanitizer, then a short run
# of every fuzz target. Each phase's wall time is printed as it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# phase NAME COMMAND...: runs the command and prints how long it took.
phase() {
  local name=$1
  shift
  local start=$SECONDS
  "$@"
  echo "test.sh: $name took $((SECONDS - start)) s"
}

phase "configure debug" cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_WERROR=ON
phase "build debug" cmake --build build/debug -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  phase "tests debug" ctest --test-dir build/debug --output-on-failure -j "$jobs" --timeout 600

phase "configure release-tests" cmake -S . -B build/release-tests -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_WERROR=ON
phase "build release-tests" cmake --build build/release-tests -j "$jobs" --target release_tests
phase "tests release" ctest --test-dir build/release-tests --output-on-failure -j "$jobs" --timeout 600 -L release

phase "configure tsan" cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Tsan -DVANTOR_WERROR=ON
phase "build tsan" cmake --build build/tsan -j "$jobs" --target threads_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  phase "tests tsan" ctest --test-dir build/tsan --output-on-failure -j "$jobs" --timeout 600 -L threads

phase "fuzz" ./scripts/fuzz.sh
