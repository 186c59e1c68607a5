/*
 * Holds a Lock for the length of a scope, locking on construction and unlocking on destruction.
 */
#include "ui/platform/AutoLock.h"

namespace ui {

AutoLock::AutoLock(Lock& lock) : m_lock(lock)
{
    m_lock.lock();
}

AutoLock::~AutoLock()
{
    m_lock.unlock();
}

} // namespace ui
