/*
 * Drives a run loop through its timers, posted tasks and descriptor watches and checks what runs,
 * in which order and when callbacks are freed. Most tests use a manual clock, so time passes only
 * when the test sets it or the idle loop moves it to the next timer, and exact times can be
 * compared. Timers are reference counted: the caller owns the reference addTimer returns, and the
 * loop keeps a running timer alive. The tests without the fixture make their own loops, because
 * they use the system clock or check which loop is current.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "util/AutoRef.h"
#include "util/LogCapture.h"

namespace {

using platform::ManualClock;
using platform::RunLoop;
using platform::RunLoopTimer;

// Serves two ways: as the next timer time when nothing is armed, and as a wait without limit for
// runOnce.
constexpr double INF = std::numeric_limits<double>::infinity();

// A loop on a manual clock at 0; the test moves time and calls runDue.
struct RunLoopTest : testing::Test {
    ManualClock clock;
    // Must stay below the clock: the loop keeps a pointer to it, and members are destroyed in
    // reverse order, so the loop goes first.
    RunLoop loop{&clock};

    void runAt(double time)
    {
        clock.setTime(time);
        loop.runDue();
    }
};

// Holds the new reference that addTimer answers.
util::AutoRef adopt(RunLoopTimer* timer)
{
    // The holder takes its own reference before the one from addTimer is given up. In the other
    // order the count could reach zero in between.
    util::AutoRef held(timer);
    util::release(timer);
    return held;
}

// Whether the callback that captured it still exists.
struct Alive {
    // A callback captures this through a shared pointer. Once the test resets its own copy, the
    // flag turns false exactly when the callback is destroyed. The bool must outlive the callback.
    explicit Alive(bool* alive) : alive(alive) { *alive = true; }
    ~Alive() { *alive = false; }
    bool* alive;
};

TEST_F(RunLoopTest, RepeatingTimerRunsFirstAfterDelayThenEveryInterval)
{
    int runs = 0;
    const util::AutoRef timer = adopt(loop.addTimer(0.5, 1.0, true, [&runs]() { ++runs; }));
    struct Step {
        double time;
        int runs;
        double next;
    };
    // Each step gives the time, the total runs and the next fire time. At 4.75 the runs due at
    // 2.5, 3.5 and 4.5 fold into one, and the next is 5.5, still on the half second instead of
    // 4.75 plus 1. Repeating 1.5 shows that a second pass at the same time runs nothing.
    const Step steps[] = {
        {0.0, 0, 0.5}, {0.49, 0, 0.5}, {0.5, 1, 1.5}, {1.4, 1, 1.5}, {1.5, 2, 2.5}, {1.5, 2, 2.5},
        // Late by more than two intervals: one run, then back on the schedule.
        {4.75, 3, 5.5}, {5.5, 4, 6.5},
    };
    for (const Step& step : steps) {
        runAt(step.time);
        EXPECT_EQ(runs, step.runs) << "at " << step.time;
        EXPECT_EQ(loop.getNextTimerTime(), step.next) << "at " << step.time;
    }
}

TEST_F(RunLoopTest, OneShotTimerRunsOnceAndReleasesItsCallback)
{
    int runs = 0;
    bool alive = false;
    auto keep = std::make_shared<Alive>(&alive);
    util::AutoRef timer = adopt(loop.addTimer(0.25, 0.0, false, [&runs, keep]() { ++runs; }));
    keep.reset();
    auto* armed = static_cast<RunLoopTimer*>(timer.getPointer());
    runAt(0.2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(armed->isValid());
    runAt(0.25);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(armed->isValid());
    // The callback is gone although the test still holds the timer object, so captured data does
    // not live as long as the last reference.
    EXPECT_FALSE(alive);
    EXPECT_EQ(loop.getNextTimerTime(), INF);
    runAt(10.0);
    // Invalidating a timer that has already finished is allowed and does nothing.
    armed->invalidate();
    EXPECT_EQ(runs, 1);
}

TEST_F(RunLoopTest, TimersDueTogetherRunByFireTimeThenCreation)
{
    std::string order;
    // Created first but due last, so creation order alone would give "cab"; it only decides
    // between the two timers due at 0.1.
    const util::AutoRef late = adopt(loop.addTimer(0.3, 0.0, false, [&order]() { order += "c"; }));
    const util::AutoRef first = adopt(loop.addTimer(0.1, 0.0, false, [&order]() { order += "a"; }));
    const util::AutoRef second = adopt(loop.addTimer(0.1, 0.0, false, [&order]() { order += "b"; }));
    runAt(1.0);
    EXPECT_EQ(order, "abc");
}

TEST_F(RunLoopTest, TimerCancelledInsideItsRunKeepsItsCallbackUntilTheRunEnds)
{
    bool alive = false;
    auto keep = std::make_shared<Alive>(&alive);
    int runs = 0;
    bool aliveAfterCancel = false;
    RunLoopTimer* timer = nullptr;
    // The timer variable is captured by reference because it gets its value only after the lambda
    // is made. The keep pointer is captured by copy, so it lives inside the callback.
    timer = loop.addTimer(0.0, 0.1, true, [&, keep]() {
        ++runs;
        timer->invalidate();
        // The last reference besides the loop's hold on the running timer.
        util::release(timer);
        // Reads a capture after the timer was cancelled and released. If either call destroyed the
        // callback at once, this would touch freed memory.
        aliveAfterCancel = *keep->alive;
    });
    keep.reset();
    runAt(0.0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(aliveAfterCancel);
    EXPECT_FALSE(alive);
    runAt(1.0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loop.getNextTimerTime(), INF);
}

TEST_F(RunLoopTest, TimerCancelledByAnotherTimerDueInTheSamePassNeverRuns)
{
    int runsOfB = 0;
    bool aliveB = false;
    auto keepB = std::make_shared<Alive>(&aliveB);
    RunLoopTimer* b = nullptr;
    // Runs before b, since both are due at 0.1 and this one is created first. The pass must
    // therefore check again that b is still valid, even if it had already found it due.
    const util::AutoRef a = adopt(loop.addTimer(0.1, 0.0, false, [&b]() {
        b->invalidate();
        util::release(b);
        b = nullptr;
    }));
    b = loop.addTimer(0.1, 0.1, true, [&runsOfB, keepB]() { ++runsOfB; });
    keepB.reset();
    runAt(0.1);
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(aliveB);
    runAt(1.0);
    EXPECT_EQ(runsOfB, 0);
}

TEST_F(RunLoopTest, TimerArmedInsideARunWaitsForTheNextPass)
{
    int inner = 0;
    util::AutoRef innerTimer;
    const util::AutoRef outer = adopt(loop.addTimer(0.0, 0.0, false, [&]() {
        // The inner timer is due at once, yet must wait. If a pass took up timers armed during it,
        // a callback that keeps arming one with no delay would never let the pass end.
        innerTimer = adopt(loop.addTimer(0.0, 0.0, false, [&inner]() { ++inner; }));
    }));
    runAt(0.0);
    EXPECT_EQ(inner, 0);
    loop.runDue();
    EXPECT_EQ(inner, 1);
}

TEST_F(RunLoopTest, NestedRunKeepsOtherTimersRunningButNotTheOneThatOpenedIt)
{
    int modalRuns = 0;
    int ticks = 0;
    double clockAfterModal = 0.0;
    // A repeating timer whose run opens a modal loop, as a dialog would.
    const util::AutoRef modal = adopt(loop.addTimer(0.0, 0.5, true, [&]() {
        ++modalRuns;
        if (modalRuns == 1) {
            // The depth is still 0 because runDue alone does not count as a run; the nested run
            // call raises it to 1.
            EXPECT_EQ(loop.getRunDepth(), 0);
            loop.run();
            clockAfterModal = clock.getTime();
        }
    }));
    const util::AutoRef tick = adopt(loop.addTimer(1.0, 1.0, true, [&]() {
        ++ticks;
        EXPECT_EQ(loop.getRunDepth(), 1);
        if (ticks == 3) {
            loop.stop();
        }
    }));
    runAt(0.0);
    // The idle modal loop moved the manual clock from one tick to the next: 1, 2, 3.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clockAfterModal, 3.0);
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(loop.getRunDepth(), 0);
    // The modal timer's times from 0.5 to 3.0 passed while its own callback was still open. They
    // are skipped, not made up, so the next one after 3.0 is 3.5.
    EXPECT_EQ(loop.getNextTimerTime(), 3.5);
    runAt(3.5);
    EXPECT_EQ(modalRuns, 2);
}

TEST_F(RunLoopTest, StopOutsideRunIsIgnored)
{
    int tasks = 0;
    // This stop must not be remembered. If it were, the run below could return before the second
    // task, which is posted only from inside the first.
    loop.stop();
    loop.post([&]() {
        ++tasks;
        loop.post([&]() {
            ++tasks;
            loop.stop();
        });
    });
    loop.run();
    EXPECT_EQ(tasks, 2);
}

TEST_F(RunLoopTest, PostedTasksRunInOrderAndThoseTheyPostWaitForTheNextCall)
{
    std::string order;
    loop.post([&]() {
        order += "a";
        loop.post([&]() { order += "c"; });
    });
    loop.post([&]() { order += "b"; });
    // Only the tasks waiting when the call starts are run, so a task that posts itself again
    // cannot hold the loop forever.
    loop.runDue();
    EXPECT_EQ(order, "ab");
    loop.runDue();
    EXPECT_EQ(order, "abc");
}

TEST_F(RunLoopTest, WakeDescriptorIsReadableWhileTasksWait)
{
    const auto readable = [this]() {
        // A timeout of 0 makes poll a plain check that does not block.
        pollfd fd{loop.getWakeFileDescriptor(), POLLIN, 0};
        return poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN) != 0;
    };
    ASSERT_GE(loop.getWakeFileDescriptor(), 0);
    EXPECT_FALSE(readable());
    int runs = 0;
    loop.post([&runs]() { ++runs; });
    loop.post([&runs]() { ++runs; });
    EXPECT_TRUE(readable());
    loop.runDue();
    EXPECT_EQ(runs, 2);
    // One pass clears the signal of both posts. A descriptor left readable would keep waking
    // whoever polls it with no work to do.
    EXPECT_FALSE(readable());
}

TEST_F(RunLoopTest, OddTimerArgumentsAreBounded)
{
    struct Case {
        double delay;
        double interval;
        double firstRun;
        double next;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A delay that is negative or not a number becomes 0, and an interval that is not positive
    // becomes MIN_INTERVAL, so a repeating timer always moves forward. An infinite delay is kept:
    // the timer is armed but never comes due.
    const Case cases[] = {
        {nan, 1.0, 0.0, 1.0},
        {-5.0, 1.0, 0.0, 1.0},
        {0.0, 0.0, 0.0, RunLoop::MIN_INTERVAL},
        {0.0, -1.0, 0.0, RunLoop::MIN_INTERVAL},
        {0.0, nan, 0.0, RunLoop::MIN_INTERVAL},
        {INF, 1.0, INF, INF},
    };
    for (const Case& c : cases) {
        ManualClock caseClock;
        RunLoop caseLoop(&caseClock);
        int runs = 0;
        const util::AutoRef timer = adopt(caseLoop.addTimer(c.delay, c.interval, true, [&runs]() { ++runs; }));
        EXPECT_EQ(caseLoop.getNextTimerTime(), c.firstRun);
        caseLoop.runDue();
        // Once per call at most, however short the interval.
        EXPECT_EQ(runs, c.firstRun == 0.0 ? 1 : 0);
        EXPECT_EQ(caseLoop.getNextTimerTime(), c.next);
    }
}

// A timer may outlive its loop through the caller's reference. The loop invalidates it and frees
// the callback on destruction, and a later invalidate must not reach back to the loop.
TEST_F(RunLoopTest, DestroyingTheLoopInvalidatesItsTimers)
{
    bool alive = false;
    auto keep = std::make_shared<Alive>(&alive);
    auto ownLoop = std::make_unique<RunLoop>(&clock);
    const util::AutoRef timer = adopt(ownLoop->addTimer(1.0, 1.0, true, [keep]() {}));
    keep.reset();
    ownLoop.reset();
    auto* orphan = static_cast<RunLoopTimer*>(timer.getPointer());
    EXPECT_FALSE(orphan->isValid());
    EXPECT_FALSE(alive);
    orphan->invalidate();
}

TEST(RunLoop, RunOnTheSystemClockWakesForItsTimers)
{
    RunLoop loop;
    const double start = loop.getClock().getTime();
    int runs = 0;
    const util::AutoRef timer = adopt(loop.addTimer(0.001, 0.001, true, [&]() {
        if (++runs == 3) {
            loop.stop();
        }
    }));
    loop.run();
    EXPECT_EQ(runs, 3);
    // Three runs one millisecond apart take at least 0.003 seconds. There is no upper bound, since
    // a busy machine may wake the loop late.
    EXPECT_GE(loop.getClock().getTime() - start, 0.003);
}

TEST(RunLoop, CurrentBelongsToTheThreadThatMadeTheLoop)
{
    EXPECT_EQ(RunLoop::current(), nullptr);
    {
        RunLoop outer;
        EXPECT_EQ(RunLoop::current(), &outer);
        // Starts as a real loop, so a null afterwards proves that the other thread stored its own
        // answer.
        RunLoop* seenElsewhere = &outer;
        std::thread([&seenElsewhere]() { seenElsewhere = RunLoop::current(); }).join();
        EXPECT_EQ(seenElsewhere, nullptr);
        {
            RunLoop inner;
            EXPECT_EQ(RunLoop::current(), &inner);
        }
        // The outer loop becomes current again once the inner one is gone.
        EXPECT_EQ(RunLoop::current(), &outer);
    }
    EXPECT_EQ(RunLoop::current(), nullptr);
}

TEST(RunLoop, LoopsOfAThreadMayGoInAnyOrderAndCurrentNeverNamesAGoneOne)
{
    // Three loops made in order; each case destroys them in another order and checks, after
    // each step, that the current loop is the newest one still there.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {2, 1, 0}, {1, 2, 0}};
    for (const std::vector<int>& order : orders) {
        std::unique_ptr<RunLoop> loops[3];
        for (auto& loop : loops) {
            loop = std::make_unique<RunLoop>();
        }
        for (int gone : order) {
            loops[gone].reset();
            RunLoop* newest = nullptr;
            // The array is in creation order, so the last entry left is the newest. For the order
            // 1, 0, 2 the current loop stays 2 after the first two steps and is null after the
            // third.
            for (auto& loop : loops) {
                if (loop != nullptr) {
                    newest = loop.get();
                }
            }
            ASSERT_EQ(RunLoop::current(), newest);
            // The current loop is usable: a timer armed on it is released with it.
            if (newest != nullptr) {
                adopt(newest->addTimer(1.0, 1.0, false, [] {}));
            }
        }
    }
    EXPECT_EQ(RunLoop::current(), nullptr);
}

// A pipe closed by the fixture.
struct Pipe {
    // Uses EXPECT because ASSERT returns from the function, which a constructor does not allow.
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int end)
    {
        if (fds[end] >= 0) {
            close(fds[end]);
            // Marks the end as closed so the destructor skips it. Closing the number twice could
            // hit another descriptor that has since been given the same number.
            fds[end] = -1;
        }
    }
    int fds[2] = {-1, -1};
};

TEST_F(RunLoopTest, WatchReportsReadableDescriptorAndMayRemoveItself)
{
    Pipe pipe;
    std::vector<unsigned> reports;
    uint64_t watch = 0;
    // The id is captured by reference because it is known only once addWatch returns, while the
    // callback needs it later to remove itself.
    watch = loop.addWatch(pipe.fds[0], RunLoop::WATCH_READ, [&](int fd, unsigned events) {
        EXPECT_EQ(fd, pipe.fds[0]);
        reports.push_back(events);
        char byte = 0;
        EXPECT_EQ(read(fd, &byte, 1), 1);
        loop.removeWatch(watch);
    });
    ASSERT_NE(watch, 0u);
    loop.runOnce(0.0);
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(write(pipe.fds[1], "x", 1), 1);
    // The callback reads one byte per call, so this second byte leaves the pipe readable. The last
    // runOnce would report it again if the watch were still there.
    ASSERT_EQ(write(pipe.fds[1], "y", 1), 1);
    loop.runOnce(INF);
    loop.runOnce(0.0);
    EXPECT_EQ(reports, std::vector<unsigned>{RunLoop::WATCH_READ});
}

TEST_F(RunLoopTest, WatchOfAClosedDescriptorIsReportedOnceAndRemoved)
{
    testsupport::LogCapture log;
    Pipe pipe;
    std::vector<unsigned> reports;
    loop.addWatch(pipe.fds[0], RunLoop::WATCH_READ, [&](int, unsigned events) { reports.push_back(events); });
    // Saved first, because closeEnd overwrites the stored number with -1 and the log line names
    // the old one.
    const int fd = pipe.fds[0];
    pipe.closeEnd(0);
    loop.runOnce(0.0);
    loop.runOnce(0.0);
    EXPECT_EQ(reports, std::vector<unsigned>{RunLoop::WATCH_ERROR});
    EXPECT_EQ(log.lines(),
        std::vector<std::string>{"RunLoop: File descriptor " + std::to_string(fd) + " is not open; its watch is removed."});
    // A negative descriptor is refused with 0, which is no valid watch id, and the empty callback
    // is never called.
    EXPECT_EQ(loop.addWatch(-1, RunLoop::WATCH_READ, nullptr), 0u);
}

TEST_F(RunLoopTest, RunOnceWaitsOnTheManualClockForTheNextTimer)
{
    int runs = 0;
    const util::AutoRef timer = adopt(loop.addTimer(2.0, 0.0, false, [&runs]() { ++runs; }));
    // The limit of 0.5 comes before the timer at 2.0, so the wait moves the clock only to 0.5 and
    // runs nothing. Without a limit it goes on to the timer.
    loop.runOnce(0.5);
    EXPECT_EQ(clock.getTime(), 0.5);
    EXPECT_EQ(runs, 0);
    loop.runOnce(INF);
    EXPECT_EQ(clock.getTime(), 2.0);
    EXPECT_EQ(runs, 1);
}

} // namespace
