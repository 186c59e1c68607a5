/*
 * Starts eight threads that wait on one flag, then ask for the registry together, and checks that
 * they all got the same objects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"

namespace {

// Threads that ask at once all find one registry and one look-and-feel, created once.
TEST(LookAndFeelThreadsTest, FirstUseFromManyThreadsCreatesOneRegistry)
{
    constexpr int THREADS = 8;
    // The vectors have their full size beforehand, so each thread writes to its own slot without a
    // lock.
    std::vector<ui::LookAndFeelRegistry*> registries(THREADS);
    std::vector<ui::LookAndFeel*> looks(THREADS);
    std::vector<float> backgrounds(THREADS);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
        // The index is captured by value, as the loop changes it while threads run.
        threads.emplace_back([&, i] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            registries[i] = &ui::LookAndFeelRegistry::getInstance();
            looks[i] = registries[i]->getLookAndFeel();
            backgrounds[i] = looks[i]->getColor(ui::LOOK_AND_FEEL_COLOR_BACKGROUND).getRed();
        });
    }
    go.store(true);
    // Joining makes the threads' plain writes visible to the checks below.
    for (std::thread& t : threads) {
        t.join();
    }
    for (int i = 0; i < THREADS; ++i) {
        EXPECT_EQ(registries[i], registries[0]);
        EXPECT_EQ(looks[i], looks[0]);
        EXPECT_FLOAT_EQ(backgrounds[i], 0.93f);
    }
}

} // namespace
