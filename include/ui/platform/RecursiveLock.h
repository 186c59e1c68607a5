#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace ui {

// A lock that its holder may take again; it is free once given back as often as it was taken.
// Giving back a lock that the caller does not hold is refused with a warning.
class RecursiveLock {
public:
    RecursiveLock() = default;
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;
    // The lock should be free; one still held by the calling thread is given back first.
    ~RecursiveLock();

    void lock();
    void unlock();

private:
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_holder{};
    // How often the holder took the lock; touched only by the holder.
    uint32_t m_depth = 0;
};

} // namespace ui
