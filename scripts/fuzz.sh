#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs each from its seed corpus for a short fixed time; fails on the first crash, leak or
# sanitizer report. New inputs go to a scratch folder, so the committed corpora stay as they are.
# FUZZ_SECONDS sets the time per target (default 20), FUZZ_SEED the fuzzers' seed (default 1, so
# that a failure can be run again as it happened).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
seed=${FUZZ_SEED:-1}
jobs=$(nproc)

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTOR_TESTS=OFF -DVANTOR_FUZZ=ON
targets=()
for source in fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  [ -d "fuzz/corpus/$name" ] && targets+=("$name")
done
cmake --build build/fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# One target, its output in its own log; the targets run side by side, one per core.
run_target() {
  local name=$1
  mkdir -p "$scratch/$name"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$scratch/$name-" -print_final_stats=1 "$scratch/$name" "fuzz/corpus/$name" \
      >"$scratch/$name.log" 2>&1
}
declare -A running=()
failed=()
finish_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  local name=${running[$pid]}
  unset "running[$pid]"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$scratch/$name.log" >&2
    echo "fuzz: $name failed" >&2
    failed+=("$name")
  else
    echo "fuzz: $name $(grep -E '^stat::number_of_executed_units' "$scratch/$name.log" || true)"
  fi
}
for name in "${targets[@]}"; do
  [ "${#running[@]}" -ge "$jobs" ] && finish_one
  echo "fuzz: $name for ${seconds} s"
  run_target "$name" &
  running[$!]=$name
done
while [ "${#running[@]}" -gt 0 ]; do
  finish_one
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz: ${#failed[@]} of ${#targets[@]} targets failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran clean"
