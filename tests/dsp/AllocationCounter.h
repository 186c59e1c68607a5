#pragma once

// Counts heap allocations made through operator new (aligned or not) while a counter is alive. A
// test program that uses it also compiles AllocationCounter.cpp, which replaces the global
// operator new; the replacement also serves the modules that the program loads.

#include <atomic>

namespace dsp::test {

inline std::atomic<bool> g_countAllocations{false};
inline std::atomic<long> g_allocations{0};

class AllocationCounter {
public:
    AllocationCounter()
    {
        g_allocations = 0;
        g_countAllocations = true;
    }
    ~AllocationCounter() { g_countAllocations = false; }
    long count() const { return g_allocations.load(); }
};

} // namespace dsp::test
