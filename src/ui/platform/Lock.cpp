/*
 * Wraps a mutex together with the id of the thread that holds it, so that misuse is logged instead
 * of blocking or releasing a lock that belongs to another thread. The id is stored after the mutex
 * is taken and cleared before it is let go, so it names a thread only while that thread owns the
 * mutex.
 */
#include "ui/platform/Lock.h"

#include "util/Log.h"

namespace ui {

Lock::~Lock()
{
    if (m_holder.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Lock::~Lock: Destroyed while held.";
        unlock();
    }
}

// Does not nest: a second call by the holder only warns, so after lock, lock, unlock the mutex is
// free again.
void Lock::lock()
{
    const std::thread::id self = std::this_thread::get_id();
    // Only the holder itself can have stored its own id.
    if (m_holder.load(std::memory_order_relaxed) == self) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Lock::lock: Already held by this thread.";
        return;
    }
    m_mutex.lock();
    m_holder.store(self, std::memory_order_relaxed);
}

void Lock::unlock()
{
    if (m_holder.load(std::memory_order_relaxed) != std::this_thread::get_id()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Lock::unlock: Not held by this thread.";
        return;
    }
    // Cleared while the mutex is still held; done afterwards, it could wipe out the id that the
    // next holder has just stored.
    m_holder.store(std::thread::id(), std::memory_order_relaxed);
    m_mutex.unlock();
}

} // namespace ui
