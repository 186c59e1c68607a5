/*
 * Adds given seconds to an atomic time; skip() does so without waiting and returns true.
 */
#include "platform/ManualClock.h"

namespace platform {

bool ManualClock::skip(double seconds)
{
    advance(seconds);
    return true;
}

void ManualClock::advance(double seconds)
{
    m_time.store(m_time.load(std::memory_order_relaxed) + seconds, std::memory_order_relaxed);
}

} // namespace platform
