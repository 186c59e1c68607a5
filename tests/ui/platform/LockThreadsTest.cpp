/*
 * Exercises ui::Lock, ui::RecursiveLock and ui::AutoLock from several threads: mutual exclusion,
 * release on scope exit, counting of nested locks, and warnings on misuse. Ownership belongs to a
 * thread, so the tests start short-lived threads to see a lock from outside its holder. Where such
 * a thread is joined straight away, a lock left held by mistake shows up as a test that hangs and
 * not as a failed comparison.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ui/platform/AutoLock.h"
#include "ui/platform/Lock.h"
#include "ui/platform/RecursiveLock.h"
#include "util/LogCapture.h"

namespace {

// Adds to a plain counter under the lock from several threads; only mutual exclusion makes the
// sum exact (and keeps ThreadSanitizer quiet).
template <class Guarded>
long count_under_lock(Guarded guarded)
{
    // 4 threads x 5000 additions = 20000, the sum both callers expect.
    constexpr int THREADS = 4;
    constexpr int ADDS = 5000;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&]() {
            for (int i = 0; i < ADDS; ++i) {
                // The callable receives the increment and has to run it exactly once while holding
                // its lock.
                guarded([&counter]() { ++counter; });
            }
        });
    }
    // Joining first makes the additions visible to this thread and keeps the captured locals alive
    // while the threads use them.
    for (std::thread& thread : threads) {
        thread.join();
    }
    return counter;
}

TEST(LockThreads, LocksExcludeEachOther)
{
    ui::Lock lock;
    EXPECT_EQ(count_under_lock([&lock](auto add) {
        ui::AutoLock hold(lock);
        add();
    }),
        20000);
    ui::RecursiveLock recursive;
    EXPECT_EQ(count_under_lock([&recursive](auto add) {
        // The second lock would hang if nesting were not allowed, and the first unlock must not
        // yet let another thread in.
        recursive.lock();
        recursive.lock();
        add();
        recursive.unlock();
        recursive.unlock();
    }),
        20000);
}

// Both returns leave through the destructor of the hold, which is what gives the lock back.
bool leave_early(ui::Lock& lock, bool early)
{
    ui::AutoLock hold(lock);
    if (early) {
        return true;
    }
    return false;
}

TEST(LockThreads, AutoLockLeftByAnEarlyReturnUnlocks)
{
    testsupport::LogCapture log;
    ui::Lock lock;
    EXPECT_TRUE(leave_early(lock, true));
    // Another thread can take it: this would never return if it were still held.
    std::thread([&lock]() {
        lock.lock();
        lock.unlock();
    }).join();
    EXPECT_TRUE(log.lines().empty());
}

TEST(LockThreads, RecursiveLockIsFreeOnlyWhenGivenBackAsOftenAsTaken)
{
    ui::RecursiveLock lock;
    lock.lock();
    lock.lock();
    lock.unlock();
    lock.unlock();
    std::thread([&lock]() {
        lock.lock();
        lock.unlock();
    }).join();

    // Taken twice and given back once, the lock is still held by this thread when the other one
    // starts.
    lock.lock();
    lock.lock();
    lock.unlock();
    std::atomic<bool> waiting{false};
    std::atomic<bool> finalUnlockDone{false};
    // Starts as true so that the test fails unless the other thread overwrites it.
    bool tookItWhileHeld = true;
    std::thread other([&]() {
        waiting = true;
        lock.lock();
        tookItWhileHeld = !finalUnlockDone;
        lock.unlock();
    });
    // Waits until the other thread has started and is about to ask for the lock.
    while (!waiting) {
        std::this_thread::yield();
    }
    // Gives a lock that is wrongly free every chance to be taken.
    for (int i = 0; i < 1000; ++i) {
        std::this_thread::yield();
    }
    // Set before the unlock: the other way round, the other thread could rightly take the lock and
    // still read false.
    finalUnlockDone = true;
    lock.unlock();
    // The result is a plain bool, so it is read only after the join.
    other.join();
    EXPECT_FALSE(tookItWhileHeld);
}

TEST(LockThreads, MisuseIsRefusedWithAWarning)
{
    testsupport::LogCapture log;
    {
        ui::Lock lock;
        lock.lock();
        // Taking it again would hang: refused.
        lock.lock();
        // Another thread cannot give it back.
        std::thread([&lock]() { lock.unlock(); }).join();
        // The refused second lock did not count, so this one unlock frees the lock. The next is
        // one too many and gives a warning, and the lock after it is left held for the destructor
        // to report.
        lock.unlock();
        lock.unlock();
        lock.lock();
    }
    {
        ui::RecursiveLock lock;
        lock.unlock();
        lock.lock();
        std::thread([&lock]() { lock.unlock(); }).join();
        // Nested twice when destroyed, yet the destructor reports it once.
        lock.lock();
    }
    // The whole list is compared, so order counts; it is fixed because each helper thread is
    // joined before the next step.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Lock::lock: Already held by this thread.",
                               "Lock::unlock: Not held by this thread.",
                               "Lock::unlock: Not held by this thread.",
                               "Lock::~Lock: Destroyed while held.",
                               "RecursiveLock::unlock: Not held by this thread.",
                               "RecursiveLock::unlock: Not held by this thread.",
                               "RecursiveLock::~RecursiveLock: Destroyed while held.",
                           }));
}

} // namespace
