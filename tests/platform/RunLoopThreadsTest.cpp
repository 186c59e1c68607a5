/*
 * Four threads post 100 tasks each to one loop while the test's own thread sits in run; the tasks
 * note their order, thread and count, and the results are checked once the loop has ended.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/RunLoop.h"

namespace {

using platform::RunLoop;

TEST(RunLoopThreads, TasksPostedFromOtherThreadsWakeAWaitingRunAndRunOnTheLoopsThread)
{
    RunLoop loop;
    constexpr int THREADS = 4;
    constexpr int TASKS = 100;
    const std::thread::id loopThread = std::this_thread::get_id();
    // Touched by the tasks only, on the loop's thread.
    std::vector<int> lastSeen(THREADS, -1);
    int run = 0;
    bool inOrder = true;
    bool onLoopThread = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < THREADS; ++t) {
        posters.emplace_back([&, t]() {
            for (int i = 0; i < TASKS; ++i) {
                loop.post([&, t, i]() {
                    // Order is promised per poster only: task i must find i - 1, and task 0 finds
                    // the initial -1.
                    inOrder = inOrder && lastSeen[t] == i - 1;
                    onLoopThread = onLoopThread && std::this_thread::get_id() == loopThread;
                    lastSeen[t] = i;
                    if (++run == THREADS * TASKS) {
                        loop.stop();
                    }
                });
            }
        });
    }
    // Blocks in poll until the posts wake it; ends with the last task.
    loop.run();
    // A poster may still be returning from its last post here, and destroying a joinable
    // std::thread terminates the process.
    for (std::thread& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(run, THREADS * TASKS);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(onLoopThread);
}

} // namespace
