#include "dsp/VectorLevel.h"

#include <atomic>

namespace dsp {

namespace {

// The benchmarks' build may leave out the AVX-512 versions (VANTOR_AVX512=OFF), to measure on
// such a processor what processors without AVX-512 run.
#if defined(VANTOR_NO_AVX512)
constexpr VectorLevel BUILT_LEVEL = VECTOR_LEVEL_AVX2;
#else
constexpr VectorLevel BUILT_LEVEL = VECTOR_LEVEL_AVX512;
#endif

std::atomic<int> g_limit{BUILT_LEVEL};

// Found on first use (any thread may find it; all find the same), without a lock.
std::atomic<int> g_processorLevel{-1};

VectorLevel processorLevel()
{
    int level = g_processorLevel.load(std::memory_order_relaxed);
    if (level < 0) [[unlikely]] {
        __builtin_cpu_init();
#if defined(__clang__)
        // Clang (the fuzzing build) knows the features, not the levels.
        const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                          __builtin_cpu_supports("bmi2");
        const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
#else
        const bool avx2 = __builtin_cpu_supports("x86-64-v3");
        const bool avx512 = __builtin_cpu_supports("x86-64-v4");
#endif
        level = avx512 ? VECTOR_LEVEL_AVX512 : avx2 ? VECTOR_LEVEL_AVX2 : VECTOR_LEVEL_SSE2;
        g_processorLevel.store(level, std::memory_order_relaxed);
    }
    return static_cast<VectorLevel>(level);
}

// The level that vectorLevel() found, -1 until found or after a new limit: every vector routine
// asks for it, several times per block.
std::atomic<int> g_level{-1};

} // namespace

bool processorHas(VectorLevel level)
{
    return level <= processorLevel();
}

VectorLevel vectorLevel()
{
    int found = g_level.load(std::memory_order_relaxed);
    if (found < 0) [[unlikely]] {
        const int limit = g_limit.load(std::memory_order_relaxed);
        const VectorLevel level = processorLevel();
        found = level < limit ? level : limit;
        g_level.store(found, std::memory_order_relaxed);
    }
    return static_cast<VectorLevel>(found);
}

void limitVectorLevel(VectorLevel highest)
{
    g_limit.store(highest < BUILT_LEVEL ? highest : BUILT_LEVEL, std::memory_order_relaxed);
    g_level.store(-1, std::memory_order_relaxed);
}

} // namespace dsp
