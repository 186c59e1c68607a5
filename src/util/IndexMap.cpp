/*
 * Hands out the lowest free index below a fixed capacity, keeping one bit per index that is set
 * while the index is reserved.
 */
#include "util/IndexMap.h"

#include "util/Log.h"

namespace util {

// A capacity of 10 gets 2 bytes and one of 16 gets 3; reserveIndex refuses the surplus bits by its
// capacity check.
IndexMap::IndexMap(uint32_t capacity) : m_bits(capacity / 8 + 1, 0), m_capacity(capacity) {}

uint32_t IndexMap::reserveIndex()
{
    if (isFull()) {
        return UINT32_MAX;
    }
    for (size_t byte = 0; byte < m_bits.size(); ++byte) {
        // A full byte is passed over without testing its eight bits.
        if (m_bits[byte] == 0xFF) {
            continue;
        }
        for (uint32_t bit = 0; bit < 8; ++bit) {
            // Bit 2 of byte 1 stands for index 10.
            const uint64_t index = uint64_t(byte) * 8 + bit;
            if (index >= m_capacity) {
                return UINT32_MAX;
            }
            if ((m_bits[byte] & (1u << bit)) == 0) {
                m_bits[byte] = static_cast<uint8_t>(m_bits[byte] | (1u << bit));
                ++m_reserved;
                return static_cast<uint32_t>(index);
            }
        }
    }
    return UINT32_MAX;
}

void IndexMap::releaseIndex(uint32_t index)
{
    const uint8_t mask = static_cast<uint8_t>(1u << (index % 8));
    // The range is tested first, so the bit is read only for an index inside the table.
    if (index >= m_capacity || (m_bits[index / 8] & mask) == 0) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "IndexMap::releaseIndex: index " << index << " is not reserved.";
        return;
    }
    m_bits[index / 8] = static_cast<uint8_t>(m_bits[index / 8] & ~mask);
    --m_reserved;
}

} // namespace util
