#include "dsp/WideVectors.h"

#include <atomic>

namespace dsp {

namespace {

std::atomic<bool> g_allowed{true};

} // namespace

bool wideVectorsUsable()
{
#if defined(__clang__)
    // Clang (the fuzzing build) knows the features, not the level.
    return g_allowed.load(std::memory_order_relaxed) && __builtin_cpu_supports("avx512f") &&
           __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
#else
    return g_allowed.load(std::memory_order_relaxed) && __builtin_cpu_supports("x86-64-v4");
#endif
}

void allowWideVectors(bool allowed)
{
    g_allowed.store(allowed, std::memory_order_relaxed);
}

} // namespace dsp
