// The editor's own thread for hosts without a run loop: calls handed over and waited for, one
// thread for every user, stopped and joined by the last release, wherever that comes from.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include "../../platform/ThreadCount.h"
#include "platform/RunLoop.h"
#include "platform/RunLoopTimer.h"
#include "plg/view/EditorThread.h"
#include "util/RefCount.h"

using plg::EditorThread;

namespace {

// The threads of the process once a first editor thread has come and gone (a race detector
// starts a thread of its own with the first).
size_t settledThreadCount()
{
    EditorThread::release(EditorThread::acquire());
    return threadCount();
}

} // namespace

TEST(EditorThreadThreadsTest, ACallRunsOnAThreadWithARunLoopAndReturnsAfterIt)
{
    const size_t before = settledThreadCount();
    EditorThread* thread = EditorThread::acquire();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(threadCount(), before + 1);
    EXPECT_FALSE(thread->isCurrent());
    std::thread::id ranOn;
    bool hadLoop = false;
    bool current = false;
    int nested = 0;
    thread->call([&] {
        ranOn = std::this_thread::get_id();
        hadLoop = platform::RunLoop::current() != nullptr;
        current = thread->isCurrent();
        // On the thread itself a call runs at once.
        thread->call([&] { nested = 1; });
        nested *= 2;
    });
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_TRUE(hadLoop);
    EXPECT_TRUE(current);
    EXPECT_EQ(nested, 2);
    EditorThread::release(thread);
    EXPECT_FALSE(EditorThread::isRunning());
    EXPECT_EQ(threadCount(), before);
}

TEST(EditorThreadThreadsTest, TimersArmedOnTheThreadRunThereWithoutAnyoneDrivingTheLoop)
{
    EditorThread* thread = EditorThread::acquire();
    std::mutex mutex;
    std::condition_variable fired;
    int runs = 0;
    std::thread::id timerThread;
    platform::RunLoopTimer* timer = nullptr;
    thread->call([&] {
        timer = platform::RunLoop::current()->addTimer(0.001, 0.001, true, [&] {
            std::lock_guard<std::mutex> lock(mutex);
            timerThread = std::this_thread::get_id();
            ++runs;
            fired.notify_one();
        });
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(fired.wait_for(lock, std::chrono::seconds(10), [&] { return runs >= 3; }));
    }
    std::thread::id editor;
    thread->call([&] {
        editor = std::this_thread::get_id();
        timer->invalidate();
        util::release(timer);
    });
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(timerThread, editor);
    }
    EditorThread::release(thread);
}

TEST(EditorThreadThreadsTest, UsersShareOneThreadThatTheLastReleaseJoins)
{
    const size_t before = settledThreadCount();
    EditorThread* first = EditorThread::acquire();
    EditorThread* second = EditorThread::acquire();
    EXPECT_EQ(first, second);
    EXPECT_EQ(threadCount(), before + 1);
    EditorThread::release(first);
    EXPECT_TRUE(EditorThread::isRunning());
    int value = 0;
    second->call([&] { value = 7; });
    EXPECT_EQ(value, 7);
    EditorThread::release(second);
    EXPECT_FALSE(EditorThread::isRunning());
    // A release too many does nothing.
    EditorThread::release(second);
    EditorThread::release(nullptr);
    for (int i = 0; i < 100; ++i) {
        EditorThread* thread = EditorThread::acquire();
        thread->call([&] { ++value; });
        EditorThread::release(thread);
    }
    EXPECT_EQ(value, 107);
    EXPECT_FALSE(EditorThread::isRunning());
    EXPECT_EQ(threadCount(), before);
}

TEST(EditorThreadThreadsTest, AReleaseOnTheThreadItselfEndsItsLoopAndTheNextAcquireJoinsIt)
{
    const size_t before = settledThreadCount();
    EditorThread* thread = EditorThread::acquire();
    std::thread::id old;
    thread->call([&] {
        old = std::this_thread::get_id();
        EditorThread::release(thread);
    });
    EditorThread* again = EditorThread::acquire();
    std::thread::id now;
    again->call([&] { now = std::this_thread::get_id(); });
    EXPECT_NE(now, std::thread::id());
    EditorThread::release(again);
    EXPECT_FALSE(EditorThread::isRunning());
    EXPECT_EQ(threadCount(), before);
}

TEST(EditorThreadThreadsTest, HostThreadsCallingAtOnceAreServedOneAtATime)
{
    // What runs on the editor thread is touched without a lock: the thread runs one call at a
    // time, and the race detector sees each hand-over.
    std::vector<int> touched;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> hosts;
    constexpr int HOSTS = 4;
    constexpr int CALLS = 200;
    for (int h = 0; h < HOSTS; ++h) {
        hosts.emplace_back([&, h] {
            EditorThread* thread = EditorThread::acquire();
            for (int i = 0; i < CALLS; ++i) {
                thread->call([&] {
                    overlapped = overlapped || inside.fetch_add(1) != 0;
                    touched.push_back(h);
                    inside.fetch_sub(1);
                });
            }
            EditorThread::release(thread);
        });
    }
    for (std::thread& host : hosts) {
        host.join();
    }
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(touched.size(), static_cast<size_t>(HOSTS * CALLS));
    EXPECT_FALSE(EditorThread::isRunning());
}

TEST(EditorThreadThreadsTest, AnExitWhileAnEditorsReleaseIsQueuedOnTheThreadEnds)
{
    // A host closed an editor from inside a script's resize, and its release waits on our thread
    // behind a slow task when the process exits: unloading stops and joins the thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(20);
            EditorThread* thread = EditorThread::acquire();
            thread->call([thread] {
                platform::RunLoop::current()->post([thread] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    EditorThread::release(thread);
                });
            });
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
