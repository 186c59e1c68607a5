#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "ui/core/RepaintManager.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Ref.h"

namespace {

// Checks the paint road's invariants as the two threads go: frames replayed at most once and
// in increasing order, and reports forgotten only when a frame that holds them is replayed. The
// replaying thread may tell of its frame after another thread has already pruned the reports it
// covers, so prunes are checked against the frames shown once both threads are done
// (unshownPrunes).
struct Checker : ui::RepaintManager::Observer {
    struct Prune {
        ui::NativeRoot* panel;
        uint32_t oldestReport;
        uint32_t frameNumber;
    };
    std::mutex lock;
    std::vector<uint32_t> replayed;
    // The newest replayed frame that held each panel.
    std::map<ui::NativeRoot*, uint32_t> shown;
    std::vector<Prune> prunes;
    int violations = 0;

    // The prunes whose reports no replayed frame of their panel covered.
    int unshownPrunes()
    {
        std::lock_guard<std::mutex> guard(lock);
        int count = 0;
        for (const Prune& prune : prunes) {
            auto found = shown.find(prune.panel);
            if (found == shown.end() || found->second < prune.oldestReport) {
                ++count;
            }
        }
        return count;
    }

    void frameReplayed(uint32_t frameNumber, const std::vector<util::Ref<ui::NativeRoot>>& panels) override
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!replayed.empty() && frameNumber <= replayed.back()) {
            ++violations;
        }
        replayed.push_back(frameNumber);
        for (const util::Ref<ui::NativeRoot>& panel : panels) {
            shown[panel.get()] = frameNumber;
        }
    }
    void reportsPruned(ui::NativeRoot* panel, uint32_t oldestReport, uint32_t frameNumber) override
    {
        std::lock_guard<std::mutex> guard(lock);
        // Everything dropped up to frameNumber, the oldest at least, must be shown.
        if (oldestReport > frameNumber) {
            ++violations;
        }
        prunes.push_back({panel, oldestReport, frameNumber});
    }
};

// Waits, without sleeping, until the display thread has replayed the frame; false after 10 s.
bool awaitReplay(const ui::RepaintManager& manager, uint32_t frameNumber)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (manager.getLastReplayedFrameNumber() < frameNumber) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

TEST(RepaintManagerThreads, FramesReplayOnceInOrderAndReportsAreShownBeforeTheyAreForgotten)
{
    platform::ManualClock clock;
    platform::RunLoop loop(&clock);
    ui::NativePanel* panels[2] = {ui::NativePanel::create(), ui::NativePanel::create()};
    ui::Panel* children[2] = {new ui::Panel(), new ui::Panel()};
    for (int i = 0; i < 2; ++i) {
        panels[i]->getContentPane()->add(children[i]);
    }
    Checker checker;
    {
        ui::RepaintManager manager;
        manager.setObserver(&checker);
        manager.setAsyncPaintingEnabled(true);
        ASSERT_TRUE(manager.isAsyncPaintingEnabled());
        uint32_t lastWaited = 0;
        for (int tick = 0; tick < 300; ++tick) {
            manager.addDirtyRegion(*children[tick % 2], tick % 7, tick % 5, 3, 3);
            if (tick % 3 == 0) {
                manager.addDirtyRegion(*children[(tick + 1) % 2], 0, 0, 1, 1);
            }
            if (tick % 11 == 0) {
                // A synchronous paint races the display thread's replay of older frames.
                manager.paintDirtyRegions();
            }
            clock.advance(0.03);
            loop.runDue();
            if (tick % 10 == 0) {
                const uint32_t frame = manager.getNextFrameNumber() - 1;
                ASSERT_TRUE(awaitReplay(manager, frame));
                lastWaited = frame;
            }
        }
        EXPECT_GT(lastWaited, 0u);
        // Switching off waits for a replay in progress; nothing runs afterwards.
        manager.setAsyncPaintingEnabled(false);
        const uint32_t after = manager.getLastReplayedFrameNumber();
        clock.advance(1.0);
        loop.runDue();
        EXPECT_EQ(manager.getLastReplayedFrameNumber(), after);
        manager.setObserver(nullptr);
    }
    EXPECT_EQ(checker.violations, 0);
    EXPECT_EQ(checker.unshownPrunes(), 0);
    EXPECT_GE(checker.replayed.size(), 30u);
    for (int i = 0; i < 2; ++i) {
        util::release(children[i]);
        panels[i]->dispose();
        util::release(panels[i]);
    }
}

// The display thread has found its frame newer than the last one replayed and waits for the view
// lock; meanwhile the main thread paints synchronously a newer frame. The older frame must not
// be replayed after it.
TEST(RepaintManagerThreads, AnOlderFrameIsNeverReplayedAfterANewerSynchronousOne)
{
    ui::NativePanel* a = ui::NativePanel::create();
    ui::NativePanel* b = ui::NativePanel::create();
    // front is replayed first in a frame that holds both (frames are in address order).
    ui::NativePanel* front = a < b ? a : b;
    ui::NativePanel* back = a < b ? b : a;
    ui::Panel* frontChild = new ui::Panel();
    ui::Panel* backChild = new ui::Panel();
    front->getContentPane()->add(frontChild);
    back->getContentPane()->add(backChild);
    Checker checker;
    {
        ui::RepaintManager manager;
        manager.setObserver(&checker);
        manager.addDirtyRegion(*backChild, 0, 0, 4, 4);
        manager.update(); // frame 1: the back panel only
        // A replay elsewhere holds the back panel's view.
        ui::CocoaPanel* backView = back->getView();
        backView->beginDraw();
        std::thread display([&] { manager.repaint(); });
        // Let the display thread reach the view lock (it cannot pass it); the outcome does not
        // depend on whether it got there.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        manager.addDirtyRegion(*frontChild, 0, 0, 4, 4);
        std::thread painter([&] { manager.paintDirtyRegions(); }); // frame 2: both panels
        // Frame 2 is claimed under the front panel's lock, which is free.
        ASSERT_TRUE(awaitReplay(manager, 2));
        backView->endDraw();
        display.join();
        painter.join();
        manager.setObserver(nullptr);
    }
    EXPECT_EQ(checker.violations, 0);
    EXPECT_EQ(checker.unshownPrunes(), 0);
    EXPECT_EQ(checker.replayed, std::vector<uint32_t>{2});
    util::release(frontChild);
    util::release(backChild);
    for (ui::NativePanel* panel : {a, b}) {
        panel->dispose();
        util::release(panel);
    }
}

// Deleting a manager whose display link runs: the link stops before the manager goes.
TEST(RepaintManagerThreads, DeletingTheManagerWaitsForTheDisplayThread)
{
    platform::ManualClock clock;
    platform::RunLoop loop(&clock);
    ui::NativePanel* panel = ui::NativePanel::create();
    ui::Panel* child = new ui::Panel();
    panel->getContentPane()->add(child);
    for (int round = 0; round < 5; ++round) {
        auto* manager = new ui::RepaintManager();
        manager->setAsyncPaintingEnabled(true);
        for (int tick = 0; tick < 5; ++tick) {
            manager->addDirtyRegion(*child, 0, 0, 4, 4);
            clock.advance(0.03);
            loop.runDue();
        }
        ASSERT_TRUE(awaitReplay(*manager, manager->getNextFrameNumber() - 1));
        delete manager;
    }
    util::release(child);
    panel->dispose();
    util::release(panel);
}

} // namespace
