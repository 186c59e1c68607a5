#include "dsp/WideVectors.h"

#include <atomic>

namespace dsp {

namespace {

std::atomic<bool> g_allowed{true};

} // namespace

bool wideVectorsUsable()
{
    return g_allowed.load(std::memory_order_relaxed) && __builtin_cpu_supports("x86-64-v4");
}

void allowWideVectors(bool allowed)
{
    g_allowed.store(allowed, std::memory_order_relaxed);
}

} // namespace dsp
