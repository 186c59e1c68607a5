/*
 * A mutex that its holder may take again: m_holder names the owning thread and m_depth counts its
 * nested locks. Only the holder changes the depth, so the mutex itself guards the plain counter.
 * Three calls of lock need three of unlock, and just the last one frees the mutex.
 */
#include "ui/platform/RecursiveLock.h"

#include "util/Log.h"

namespace ui {

RecursiveLock::~RecursiveLock()
{
    if (m_holder.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "RecursiveLock::~RecursiveLock: Destroyed while held.";
        // Drops any nesting, so that the one unlock below brings the depth to 0 and really
        // releases the mutex.
        m_depth = 1;
        unlock();
    }
}

void RecursiveLock::lock()
{
    const std::thread::id self = std::this_thread::get_id();
    // Only the holder itself can have stored its own id.
    if (m_holder.load(std::memory_order_relaxed) == self) {
        ++m_depth;
        return;
    }
    m_mutex.lock();
    m_holder.store(self, std::memory_order_relaxed);
    m_depth = 1;
}

void RecursiveLock::unlock()
{
    if (m_holder.load(std::memory_order_relaxed) != std::this_thread::get_id()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "RecursiveLock::unlock: Not held by this thread.";
        return;
    }
    if (--m_depth == 0) {
        // The id goes before the mutex does, or it could overwrite that of the next holder.
        m_holder.store(std::thread::id(), std::memory_order_relaxed);
        m_mutex.unlock();
    }
}

} // namespace ui
