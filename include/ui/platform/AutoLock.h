#pragma once

#include "ui/platform/Lock.h"

namespace ui {

// Holds a lock for the extent of a scope, however the scope is left.
class AutoLock {
public:
    explicit AutoLock(Lock& lock);
    AutoLock(const AutoLock&) = delete;
    AutoLock& operator=(const AutoLock&) = delete;
    ~AutoLock();

private:
    Lock& m_lock;
};

} // namespace ui
