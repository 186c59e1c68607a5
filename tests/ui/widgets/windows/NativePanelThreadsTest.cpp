#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"

namespace {

// A replay on another thread holds the draw bracket while the main thread disposes the panel:
// the dispose waits, and the bracket's end gives back the lock that its beginning took.
TEST(NativePanelThreads, DisposeDuringADrawBracketLeavesTheViewLockFree)
{
    ui::NativePanel* panel = ui::NativePanel::create();
    ui::CocoaPanel* view = panel->getView();
    util::retain(view);
    std::atomic<int> step{0};
    std::thread replay([&] {
        panel->beginDraw();
        step = 1;
        while (step != 2) {
            std::this_thread::yield();
        }
        panel->endDraw();
    });
    while (step != 1) {
        std::this_thread::yield();
    }
    std::atomic<bool> disposed{false};
    std::thread disposer([&] {
        panel->dispose();
        disposed = true;
    });
    // The dispose cannot pass the bracket; let the bracket end.
    EXPECT_FALSE(disposed.load());
    step = 2;
    replay.join();
    disposer.join();
    EXPECT_TRUE(disposed.load());
    EXPECT_EQ(panel->getView(), nullptr);
    // A disposed panel's bracket does nothing; the view's own lock is free.
    panel->beginDraw();
    panel->endDraw();
    view->beginDraw();
    view->endDraw();
    util::release(view);
    util::release(panel);
}

} // namespace
