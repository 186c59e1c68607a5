#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace ui {

// A plain mutual-exclusion lock between the main thread and the display-link thread. Not
// recursive. Misuse that would hang or corrupt the lock (taking it again on the holding thread,
// giving back a lock that the caller does not hold) is refused with a warning.
class Lock {
public:
    Lock() = default;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    // The lock should be free; one still held by the calling thread is given back first.
    ~Lock();

    // Blocks until the lock is free, then holds it.
    void lock();
    // The holder gives the lock back.
    void unlock();

private:
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_holder{};
};

} // namespace ui
