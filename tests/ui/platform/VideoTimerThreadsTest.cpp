/*
 * Runs video timers against a display link that calls the task on its own thread, so shared state
 * goes through the task's mutex, its condition variable or atomics. A test can hold a run open,
 * act from another thread, then let the run go on. The cases check that cancelling waits for a run
 * in progress, that it is refused from inside a run, and that the task's reference is given back
 * after deletion or a failed start.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/DisplayLink.h"
#include "ui/platform/TimerTask.h"
#include "ui/platform/VideoTimer.h"
#include "util/LogCapture.h"

namespace {

// Limits each wait on the condition variable, so a run that never comes fails the test instead of
// hanging it.
constexpr std::chrono::seconds BOUND{20};

// Counts its runs and lets a test wait for them; can hold a run until released.
struct Task : ui::TimerTask {
    explicit Task(std::atomic<bool>* destroyed = nullptr) : destroyed(destroyed) {}
    ~Task() override
    {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }
    void run() override
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++runs;
        inRun = true;
        changed.notify_all();
        // Waiting gives up the mutex, so the test can see inRun and clear holdRuns meanwhile. With
        // holdRuns false it passes straight through.
        changed.wait_for(lock, BOUND, [this]() { return !holdRuns; });
        inRun = false;
        // The callback runs without the lock, so it may take the mutex itself or call into the
        // timer without blocking the test's reads.
        lock.unlock();
        if (onRun) {
            onRun();
        }
        changed.notify_all();
    }
    bool waitForRuns(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Answers false when the bound passes before the count is reached.
        return changed.wait_for(lock, BOUND, [&]() { return runs >= count; });
    }
    int getRuns()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return runs;
    }

    std::mutex mutex;
    std::condition_variable changed;
    int runs = 0;
    bool inRun = false;
    bool holdRuns = false;
    // Set before the timer starts.
    std::function<void()> onRun;
    std::atomic<bool>* destroyed;
};

TEST(VideoTimerThreads, RunsTheTaskOnTheDisplayLinkAndKeepsItUntilDeleted)
{
    std::atomic<bool> destroyed{false};
    auto* task = new Task(&destroyed);
    ui::VideoTimer* timer = ui::VideoTimer::create(task);
    ASSERT_NE(timer, nullptr);
    util::release(task);
    EXPECT_EQ(task->getRefCount(), 1);
    ASSERT_TRUE(task->waitForRuns(2));
    timer->cancel();
    const int runs = task->getRuns();
    EXPECT_FALSE(destroyed);
    delete timer;
    // Released on the deleting thread, after the last run.
    EXPECT_TRUE(destroyed);
    EXPECT_GE(runs, 2);
}

TEST(VideoTimerThreads, CancelWaitsForTheRunInProgress)
{
    Task task;
    // Needs no lock, since no display link thread knows the task yet.
    task.holdRuns = true;
    ui::VideoTimer* timer = ui::VideoTimer::create(&task);
    ASSERT_NE(timer, nullptr);
    {
        std::unique_lock<std::mutex> lock(task.mutex);
        // Cancelling must start while a run is really held, or there would be nothing to wait for.
        ASSERT_TRUE(task.changed.wait_for(lock, BOUND, [&]() { return task.inRun; }));
    }
    std::atomic<bool> cancelReturned{false};
    std::thread canceller([&]() {
        timer->cancel();
        cancelReturned = true;
    });
    // Gives a cancel that does not wait every chance to return while the run is held.
    for (int i = 0; i < 1000 && !cancelReturned; ++i) {
        std::this_thread::yield();
    }
    bool returnedDuringRun = cancelReturned;
    {
        std::lock_guard<std::mutex> lock(task.mutex);
        // Read before the hold is lifted: a run that has already ended here would make the check
        // meaningless, so it counts as a failure as well.
        returnedDuringRun = returnedDuringRun || !task.inRun;
        task.holdRuns = false;
    }
    // The flag was changed under the mutex, so the held run either sees it or is woken by this
    // call.
    task.changed.notify_all();
    canceller.join();
    EXPECT_FALSE(returnedDuringRun);
    {
        std::lock_guard<std::mutex> lock(task.mutex);
        EXPECT_FALSE(task.inRun);
    }
    const int runs = task.getRuns();
    delete timer;
    // No run may be added between the end of the cancel and the deletion.
    EXPECT_EQ(task.getRuns(), runs);
    EXPECT_EQ(task.getRefCount(), 1);
}

TEST(VideoTimerThreads, CancelInsideTheRunIsRefusedAndLogged)
{
    testsupport::LogCapture log;
    Task task;
    ui::VideoTimer* timer = nullptr;
    std::atomic<bool> cancelled{false};
    task.onRun = [&]() {
        // Only the first run tries to cancel, which is why a single log line is expected.
        if (!cancelled.exchange(true)) {
            timer->cancel();
        }
    };
    // The first run may come before create returns; it waits for the pointer.
    task.holdRuns = true;
    timer = ui::VideoTimer::create(&task);
    ASSERT_NE(timer, nullptr);
    {
        std::lock_guard<std::mutex> lock(task.mutex);
        // The run reads the timer pointer after it gets this mutex again, so the assignment above
        // is visible to it.
        task.holdRuns = false;
    }
    task.changed.notify_all();
    // Reaching a third run shows that the refused cancel left the timer running.
    ASSERT_TRUE(task.waitForRuns(3));
    delete timer;
    EXPECT_EQ(log.lines(), std::vector<std::string>{"DisplayLink::stop: Refused on the display link's own thread."});
}

TEST(VideoTimerThreads, FailuresAnswerNullWithAWarning)
{
    testsupport::LogCapture log;
    Task task;
    platform::DisplayLink::setStartError(EAGAIN);
    EXPECT_EQ(ui::VideoTimer::create(&task), nullptr);
    // The start error stays set until cleared, and would otherwise reach later timers.
    platform::DisplayLink::setStartError(0);
    // A failed start must give back any reference taken to the task.
    EXPECT_EQ(task.getRefCount(), 1);
    EXPECT_EQ(task.getRuns(), 0);
    EXPECT_EQ(ui::VideoTimer::create(nullptr), nullptr);
    EXPECT_EQ(log.lines(),
        (std::vector<std::string>{"VideoTimer::create: Failed to start display link (" + std::to_string(EAGAIN) + ").",
            "VideoTimer::create: No task."}));
}

} // namespace
