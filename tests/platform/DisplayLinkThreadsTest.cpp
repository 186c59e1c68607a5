/*
 * Runs a DisplayLink with real threads: its callback ticks on a thread of the link's own while the
 * test thread starts, stops or deletes the link. The tests set the callback before start and then
 * wait on a condition variable for ticks or flags that the callback changes, so they hang on
 * events and not on sleeps. What a tick observes goes into atomics or mutex-guarded values, which
 * the test reads after the stop or the release it waited for. The last test covers the error codes
 * of refused settings.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/DisplayLink.h"
#include "util/LogCapture.h"

namespace {

using platform::DisplayLink;

// Generous bound on every wait: waits end on their condition, long before it.
constexpr std::chrono::seconds BOUND{20};

// A counter that a tick bumps and a test waits on.
struct TickCounter {
    std::mutex mutex;
    std::condition_variable changed;
    int ticks = 0;

    void tick()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++ticks;
        }
        changed.notify_all();
    }
    bool waitFor(int count)
    {
        // The count is tested before sleeping, so a count already reached returns at once; false
        // means BOUND ran out first.
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, BOUND, [&]() { return ticks >= count; });
    }
    int get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return ticks;
    }
};

TEST(DisplayLinkThreads, TicksUntilStoppedAndNeverAfter)
{
    TickCounter counter;
    std::atomic<bool> stopped{false};
    std::atomic<bool> tickAfterStop{false};
    std::atomic<bool> onOtherThread{true};
    const std::thread::id testThread = std::this_thread::get_id();
    DisplayLink link;
    ASSERT_EQ(link.setCallback([&]() {
        // Sticky: once a tick has seen stopped set, later ticks cannot clear the finding.
        tickAfterStop = tickAfterStop || stopped;
        onOtherThread = onOtherThread && std::this_thread::get_id() != testThread;
        counter.tick();
    }),
        0);
    ASSERT_EQ(link.setRate(1000.0), 0);
    EXPECT_FALSE(link.isRunning());
    ASSERT_EQ(link.start(), 0);
    EXPECT_TRUE(link.isRunning());
    EXPECT_EQ(link.start(), 0);
    ASSERT_TRUE(counter.waitFor(3));
    EXPECT_EQ(link.stop(), 0);
    // Set only after stop() has returned, so a tick that reads true ran too late.
    stopped = true;
    EXPECT_FALSE(link.isRunning());
    const int ticks = counter.get();
    EXPECT_EQ(link.stop(), 0);
    // Started again, it ticks again.
    stopped = false;
    ASSERT_EQ(link.start(), 0);
    // Counts on from the total at the stop: with 3 ticks by then it waits for 5, which the first
    // run's ticks cannot satisfy.
    ASSERT_TRUE(counter.waitFor(ticks + 2));
    EXPECT_EQ(link.stop(), 0);
    stopped = true;
    EXPECT_FALSE(tickAfterStop);
    EXPECT_TRUE(onOtherThread);
}

TEST(DisplayLinkThreads, StopFromAnotherThreadWaitsForTheTickInProgress)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool inTick = false;
    bool stopCalled = false;
    std::atomic<bool> stopReturned{false};
    std::atomic<bool> returnedDuringTick{false};
    DisplayLink link;
    link.setCallback([&]() {
        std::unique_lock<std::mutex> lock(mutex);
        // inTick is never reset, so only the first tick plays the scene and later ones return at
        // once.
        if (inTick) {
            return;
        }
        inTick = true;
        changed.notify_all();
        // The wait releases the mutex, which lets the test thread see inTick and the stopper set
        // stopCalled.
        changed.wait_for(lock, BOUND, [&]() { return stopCalled; });
        lock.unlock();
        // Gives a stop that does not wait every chance to return while the tick still runs.
        for (int i = 0; i < 1000 && !stopReturned; ++i) {
            std::this_thread::yield();
        }
        returnedDuringTick = stopReturned.load();
    });
    link.setRate(1000.0);
    ASSERT_EQ(link.start(), 0);
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The stopper starts only once a tick is known to be in progress; otherwise stop() might
        // find nothing to wait for.
        ASSERT_TRUE(changed.wait_for(lock, BOUND, [&]() { return inTick; }));
    }
    std::thread stopper([&]() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set before stop() is called: the tick waits for this flag and stop() waits for the
            // tick, so the reverse order would stall until BOUND.
            stopCalled = true;
        }
        changed.notify_all();
        EXPECT_EQ(link.stop(), 0);
        stopReturned = true;
    });
    stopper.join();
    EXPECT_FALSE(returnedDuringTick);
    EXPECT_FALSE(link.isRunning());
}

TEST(DisplayLinkThreads, StopFromItsOwnTickIsRefusedAndLogged)
{
    testsupport::LogCapture log;
    TickCounter counter;
    std::atomic<int> ownStop{-1};
    DisplayLink link;
    link.setCallback([&]() {
        // -1 means not tried yet, so one tick alone calls stop() and exactly one line is logged.
        if (ownStop == -1) {
            ownStop = link.stop();
        }
        counter.tick();
    });
    link.setRate(1000.0);
    ASSERT_EQ(link.start(), 0);
    // It goes on ticking after the refusal.
    ASSERT_TRUE(counter.waitFor(3));
    EXPECT_EQ(link.stop(), 0);
    // Waiting here would have the thread wait for its own end, hence the deadlock code.
    EXPECT_EQ(ownStop, EDEADLK);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"DisplayLink::stop: Refused on the display link's own thread."});
}

TEST(DisplayLinkThreads, DeletedFromItsOwnTickEndsAfterTheTick)
{
    testsupport::LogCapture log;
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int ticks = 0;
    // Signals when the callback, and what it holds, is gone.
    struct Guard {
        Guard(std::mutex* mutex, std::condition_variable* changed, bool* released)
            : mutex(mutex), changed(changed), released(released)
        {
        }
        std::mutex* mutex;
        std::condition_variable* changed;
        bool* released;
        ~Guard()
        {
            std::lock_guard<std::mutex> lock(*mutex);
            *released = true;
            // Notified with the mutex still held, so the waiting test cannot go on and destroy the
            // condition variable during this call.
            changed->notify_all();
        }
    };
    auto guard = std::make_shared<Guard>(&mutex, &changed, &released);
    auto* link = new DisplayLink();
    link->setCallback([&ticks, &link, guard]() {
        ++ticks;
        delete link;
        link = nullptr;
    });
    // Leaves the callback's copy as the last reference, so released turns true only when the
    // callback itself is destroyed.
    guard.reset();
    link->setRate(1000.0);
    ASSERT_EQ(link->start(), 0);
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, BOUND, [&]() { return released; }));
    }
    // A plain int is enough: the guard's mutex orders the tick's write before this read.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"DisplayLink::~DisplayLink: Deleted from its own thread; the thread ends after this tick."});
}

TEST(DisplayLinkThreads, RefusedSettings)
{
    DisplayLink link;
    EXPECT_EQ(link.getRate(), DisplayLink::DEFAULT_RATE);
    // No callback has been set yet, so there is nothing to run.
    EXPECT_EQ(link.start(), EINVAL);
    EXPECT_EQ(link.setRate(0.0), EINVAL);
    EXPECT_EQ(link.setRate(-60.0), EINVAL);
    EXPECT_EQ(link.setRate(std::numeric_limits<double>::infinity()), EINVAL);
    EXPECT_EQ(link.setRate(std::numeric_limits<double>::quiet_NaN()), EINVAL);
    EXPECT_EQ(link.setDisplay(DisplayLink::MAIN_DISPLAY + 1), EINVAL);
    EXPECT_EQ(link.setRate(120.0), 0);
    EXPECT_EQ(link.setDisplay(DisplayLink::MAIN_DISPLAY), 0);
    // The accepted 120.0 does not show here: getRate() still answers the default.
    EXPECT_EQ(link.getRate(), DisplayLink::DEFAULT_RATE);
    ASSERT_EQ(link.setCallback([]() {}), 0);
    DisplayLink::setStartError(EAGAIN);
    EXPECT_EQ(link.start(), EAGAIN);
    // The error is static, not the link's own, so left set it would reach later starts too.
    DisplayLink::setStartError(0);
    ASSERT_EQ(link.start(), 0);
    // The callback cannot be replaced while the link runs; after the stop even a null one is
    // accepted.
    EXPECT_EQ(link.setCallback([]() {}), EBUSY);
    EXPECT_EQ(link.stop(), 0);
    EXPECT_EQ(link.setCallback(nullptr), 0);
}

} // namespace
