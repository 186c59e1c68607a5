/*
 * Drives timers through a run loop whose manual clock the tests set, so due times are exact and
 * nothing really waits. A test creates a timer on the loop's thread, moves the clock with the
 * fixture's helper, and reads the task's run count and reference count. Together the cases fix who
 * keeps the task alive, what cancelling and deleting do before, during and after a run, and how
 * timers go on in a nested run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>

#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "ui/platform/Timer.h"
#include "ui/platform/TimerTask.h"
#include "util/ClassPair.h"

namespace {

// Counts its runs, does what the test asks in each, and tells when it is destroyed.
struct Task : ui::TimerTask {
    explicit Task(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~Task() override
    {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }
    void run() override
    {
        // Counted before the callback, so the callback sees the number of the run it is in.
        ++runs;
        if (onRun) {
            onRun();
        }
    }
    int runs = 0;
    std::function<void()> onRun;
    // Points at a flag of the test, which must outlive the task because the destructor writes to
    // it.
    bool* destroyed;
};

struct TimerTest : testing::Test {
    // Declared before the loop, which holds its address, and therefore destroyed after it.
    platform::ManualClock clock;
    platform::RunLoop loop{&clock};

    void runAt(double time)
    {
        clock.setTime(time);
        loop.runDue();
    }
};

TEST(Timer, CreateAnswersNullOnAThreadWithoutRunLoop)
{
    Task task;
    EXPECT_EQ(ui::Timer::create(&task), nullptr);
    ui::Timer* elsewhere = nullptr;
    {
        // This loop belongs to the test's thread; the new thread has none of its own, so create
        // must still answer null there.
        platform::RunLoop loop;
        std::thread([&]() { elsewhere = ui::Timer::create(&task, 0.0, 0.1, true); }).join();
    }
    EXPECT_EQ(elsewhere, nullptr);
    EXPECT_EQ(task.getRefCount(), 1);
}

TEST_F(TimerTest, WithOnlyATaskItRunsOnceAtOnce)
{
    auto* task = new Task();
    ui::Timer* timer = ui::Timer::create(task);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(task->runs, 0);
    runAt(0.0);
    EXPECT_EQ(task->runs, 1);
    runAt(5.0);
    EXPECT_EQ(task->runs, 1);
    timer->cancel();
    timer->cancel();
    // Cancelling stops the runs but keeps the timer's reference: one is the test's, one the
    // timer's, and deleting the timer drops the second.
    EXPECT_EQ(task->getRefCount(), 2);
    delete timer;
    EXPECT_EQ(task->getRefCount(), 1);
    util::release(task);
}

TEST_F(TimerTest, WithoutATaskItRunsNothing)
{
    ui::Timer* timer = ui::Timer::create(nullptr, 0.0, 0.1, true);
    ASSERT_NE(timer, nullptr);
    runAt(0.0);
    runAt(0.1);
    // Runs at 0.0 and 0.1 leave 0.2 as the next due time, so a timer without a task still keeps
    // its schedule.
    EXPECT_EQ(loop.getNextTimerTime(), 0.2);
    delete timer;
    // Infinity means that no timer is left on the loop.
    EXPECT_EQ(loop.getNextTimerTime(), std::numeric_limits<double>::infinity());
}

TEST_F(TimerTest, TheTimerKeepsTheTaskUntilItIsDeleted)
{
    bool destroyed = false;
    auto* task = new Task(&destroyed);
    ui::Timer* timer = ui::Timer::create(task, 0.02, 0.02, true);
    // From here the timer holds the last reference; the plain pointer stays usable until the timer
    // is deleted.
    util::release(task);
    EXPECT_EQ(task->getRefCount(), 1);
    struct Step {
        double time;
        int runs;
    };
    // The jump from 0.04 to 0.1 passes several due times but adds one run: missed periods are not
    // made up.
    const Step steps[] = {{0.0, 0}, {0.02, 1}, {0.03, 1}, {0.04, 2}, {0.1, 3}};
    for (const Step& step : steps) {
        runAt(step.time);
        EXPECT_EQ(task->runs, step.runs) << "at " << step.time;
    }
    timer->cancel();
    EXPECT_FALSE(destroyed);
    runAt(1.0);
    EXPECT_EQ(task->runs, 3);
    delete timer;
    EXPECT_TRUE(destroyed);
}

TEST_F(TimerTest, CancelInsideItsOwnRunStopsIt)
{
    auto* task = new Task();
    ui::Timer* timer = ui::Timer::create(task, 0.0, 0.03, true);
    task->onRun = [&timer]() { timer->cancel(); };
    runAt(0.0);
    runAt(1.0);
    EXPECT_EQ(task->runs, 1);
    delete timer;
    util::release(task);
}

TEST_F(TimerTest, DeletedInsideItsOwnRunTheTaskLivesUntilTheRunEnds)
{
    bool destroyed = false;
    auto* task = new Task(&destroyed);
    ui::Timer* timer = ui::Timer::create(task, 0.0, 0.03, true);
    util::release(task);
    // Starts as true, so the test also fails if the run never happens.
    bool destroyedDuringRun = true;
    // The deleted timer held the reference the test had left to it, so the task, and this callback
    // stored in it, must be kept by something else until the run returns.
    task->onRun = [&]() {
        delete timer;
        timer = nullptr;
        destroyedDuringRun = destroyed;
    };
    runAt(0.0);
    EXPECT_FALSE(destroyedDuringRun);
    EXPECT_TRUE(destroyed);
    runAt(1.0);
}

TEST_F(TimerTest, TimerCancelledByAnotherTaskDueTogetherNeverRuns)
{
    Task first;
    Task second;
    ui::Timer* a = ui::Timer::create(&first, 0.1, 0.1, true);
    ui::Timer* b = ui::Timer::create(&second, 0.1, 0.1, true);
    // Both timers are due at 0.1 and the first was created earlier; it removes the second before
    // its turn. In its next run the pointer is null and the delete does nothing.
    first.onRun = [&b]() {
        delete b;
        b = nullptr;
    };
    runAt(0.1);
    runAt(0.2);
    EXPECT_EQ(first.runs, 2);
    EXPECT_EQ(second.runs, 0);
    EXPECT_EQ(second.getRefCount(), 1);
    delete a;
}

TEST_F(TimerTest, TimersKeepRunningInAModalRun)
{
    Task dialog;
    Task tick;
    ui::Timer* opener = ui::Timer::create(&dialog, 1.0);
    ui::Timer* ticker = ui::Timer::create(&tick, 0.0, 0.03, true);
    // Starts a nested run from inside a timer's callback; runAt returns only after the tick stops
    // it.
    dialog.onRun = [this]() { loop.run(); };
    tick.onRun = [&]() {
        if (tick.runs == 40) {
            loop.stop();
        }
    };
    runAt(0.0);
    EXPECT_EQ(tick.runs, 1);
    // At 1 s the late tick runs first (its second run), then the dialog opens; in the modal run
    // the tick goes on from 1.02 s every 0.03 s, and its 40th run, at 0.03 × 71 s, ends it.
    runAt(1.0);
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(tick.runs, 40);
    // The third run is at 34 × 0.03 = 1.02, and 37 periods later comes the fortieth, at 71 × 0.03.
    // The tolerance allows for rounding in the added periods.
    EXPECT_NEAR(clock.getTime(), 0.03 * 71, 1e-9);
    EXPECT_EQ(loop.getRunDepth(), 0);
    delete opener;
    delete ticker;
}

TEST(Timer, ForwarderClassIsRegisteredUnderItsName)
{
    util::ClassPair* taken = util::allocate_class_pair(nullptr, "UITimerForwarder0", 0);
    EXPECT_EQ(taken, nullptr);
    // Matters only if the expectation above failed and a pair was really allocated.
    util::dispose_class_pair(taken);
    // Number 0 is taken, so the unique name gets the next one, 1.
    util::ClassPair* next = util::allocate_unique_class_pair(nullptr, "UITimerForwarder", 0);
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->getName(), "UITimerForwarder1");
    util::dispose_class_pair(next);
}

} // namespace
