#pragma once

#include <cstdint>
#include <vector>

namespace util {

// Hands out the lowest free index below a capacity, one bit per index. Not shared between threads.
class IndexMap {
public:
    explicit IndexMap(uint32_t capacity);

    // The lowest free index, now reserved; all bits set (-1 as unsigned) when none is free.
    uint32_t reserveIndex();
    // Frees a reserved index. An index that is not reserved (never handed out, already released
    // or beyond the capacity) is ignored with a warning.
    void releaseIndex(uint32_t index);
    bool isFull() const { return m_reserved == m_capacity; }

    uint32_t getCapacity() const { return m_capacity; }
    uint32_t getReservedCount() const { return m_reserved; }

private:
    std::vector<uint8_t> m_bits; // capacity / 8 + 1 bytes
    uint32_t m_capacity;
    uint32_t m_reserved = 0;
};

} // namespace util
