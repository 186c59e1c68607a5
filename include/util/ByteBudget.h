#pragma once

#include <atomic>
#include <cstdint>

#include "util/RefCount.h"

namespace util {

// Bytes that several holders share up to a fixed limit: each reserves before it allocates and
// gives back what it frees. Kept alive by whoever still holds bytes of it. Any thread.
class ByteBudget : public RefCount {
public:
    explicit ByteBudget(uint64_t limit) : m_limit(limit) {}

    uint64_t getLimit() const { return m_limit; }
    uint64_t getUsed() const { return m_used.load(); }
    // Takes the bytes from what is left; false, taking nothing, when fewer are left.
    bool reserve(uint64_t bytes);
    void giveBack(uint64_t bytes);

private:
    const uint64_t m_limit;
    std::atomic<uint64_t> m_used{0};
};

} // namespace util
