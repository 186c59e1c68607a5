/*
 * Keeps a running byte count within a limit for several threads, using an atomic counter instead
 * of a lock.
 */
#include "util/ByteBudget.h"

namespace util {

bool ByteBudget::reserve(uint64_t bytes)
{
    uint64_t used = m_used.load();
    do {
        // Comparing with what is left avoids the overflow that used + bytes could have.
        if (bytes > m_limit - used) {
            return false;
        }
    } while (!m_used.compare_exchange_weak(used, used + bytes));
    return true;
}

void ByteBudget::giveBack(uint64_t bytes) { m_used.fetch_sub(bytes); }

} // namespace util
