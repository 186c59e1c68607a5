#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include <cerrno>

#include "platform/DisplayLink.h"
#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "ui/core/RepaintManager.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Ref.h"

namespace {

// What the manager showed and forgot, in order.
struct Observer : ui::RepaintManager::Observer {
    struct Pruned {
        ui::NativeRoot* panel;
        uint32_t oldestReport;
        uint32_t frameNumber;
    };
    std::vector<uint32_t> replayed;
    std::vector<std::vector<ui::NativeRoot*>> replayedPanels;
    std::vector<Pruned> pruned;

    void frameReplayed(uint32_t frameNumber, const std::vector<util::Ref<ui::NativeRoot>>& panels) override
    {
        replayed.push_back(frameNumber);
        replayedPanels.emplace_back();
        for (const util::Ref<ui::NativeRoot>& panel : panels) {
            replayedPanels.back().push_back(panel.get());
        }
    }
    void reportsPruned(ui::NativeRoot* panel, uint32_t oldestReport, uint32_t frameNumber) override
    {
        pruned.push_back({panel, oldestReport, frameNumber});
    }
};

// A panel outside any window (no context: replays take the view lock and draw nothing) with
// two children, and a manager driven by hand.
struct RepaintManagerTest : testing::Test {
    ui::NativePanel* panel = ui::NativePanel::create();
    ui::Panel* first = new ui::Panel();
    ui::Panel* second = new ui::Panel();
    ui::RepaintManager manager;
    Observer observer;

    void SetUp() override
    {
        ASSERT_NE(panel, nullptr);
        panel->getContentPane()->add(first);
        panel->getContentPane()->add(second);
        manager.setObserver(&observer);
    }
    void TearDown() override
    {
        manager.setObserver(nullptr);
        util::release(first);
        util::release(second);
        panel->dispose();
        util::release(panel);
    }
};

TEST_F(RepaintManagerTest, TwoReportsOfOnePanelGiveOneRecordingAndOneReplay)
{
    manager.addDirtyRegion(*first, 0, 0, 10, 10);
    manager.addDirtyRegion(*second, 2, 3, 4, 5);
    manager.update();
    manager.repaint();
    ASSERT_EQ(observer.replayed, std::vector<uint32_t>{1});
    EXPECT_EQ(observer.replayedPanels[0], std::vector<ui::NativeRoot*>{panel});
    ASSERT_EQ(observer.pruned.size(), 1u);
    EXPECT_EQ(observer.pruned[0].panel, panel);
    EXPECT_EQ(observer.pruned[0].frameNumber, 1u);
    EXPECT_EQ(manager.getLastReplayedFrameNumber(), 1u);
}

TEST_F(RepaintManagerTest, EveryTickMakesAFrameAndRefreshesWithoutOneDrawNothing)
{
    manager.update();
    manager.repaint();
    EXPECT_EQ(manager.getLastReplayedFrameNumber(), 1u);
    EXPECT_TRUE(observer.replayed.empty());

    manager.addDirtyRegion(*first, 0, 0, 10, 10);
    manager.update();
    for (int i = 0; i < 5; ++i) {
        manager.repaint();
    }
    EXPECT_EQ(observer.replayed, std::vector<uint32_t>{2});
    EXPECT_EQ(manager.getLastReplayedFrameNumber(), 2u);
    EXPECT_EQ(manager.getNextFrameNumber(), 3u);
}

TEST_F(RepaintManagerTest, AFrameReplacedBeforeDisplayIsRecycledAndItsReportsMoveOn)
{
    manager.addDirtyRegion(*first, 0, 0, 10, 10);
    manager.update(); // frame 1, never shown
    manager.update(); // frame 2 takes its place and holds the same report
    EXPECT_TRUE(observer.pruned.empty());
    manager.repaint();
    EXPECT_EQ(observer.replayed, std::vector<uint32_t>{2});
    ASSERT_EQ(observer.pruned.size(), 1u);
    EXPECT_EQ(observer.pruned[0].oldestReport, 1u);
    EXPECT_EQ(observer.pruned[0].frameNumber, 2u);
    // The recycled frame comes back into the slots and is never replayed.
    manager.update();
    manager.repaint();
    manager.repaint();
    EXPECT_EQ(observer.replayed, std::vector<uint32_t>{2});
}

TEST_F(RepaintManagerTest, AReportAfterTheCollectionWaitsForTheNextFrame)
{
    manager.addDirtyRegion(*first, 0, 0, 10, 10);
    manager.update(); // frame 1
    manager.addDirtyRegion(*second, 0, 0, 10, 10);
    manager.repaint(); // shows frame 1 and keeps the newer report
    ASSERT_EQ(observer.pruned.size(), 1u);
    manager.update(); // frame 2
    manager.repaint();
    EXPECT_EQ(observer.replayed, (std::vector<uint32_t>{1, 2}));
    ASSERT_EQ(observer.pruned.size(), 2u);
    EXPECT_EQ(observer.pruned[1].oldestReport, 2u);
}

TEST_F(RepaintManagerTest, ASynchronousPaintMakesTheReadyFrameStale)
{
    manager.addDirtyRegion(*first, 0, 0, 10, 10);
    manager.update(); // frame 1 waits in the ready slot
    manager.addDirtyRegion(*first, 0, 0, 10, 10);
    manager.paintDirtyRegions(); // frame 2, shown now
    manager.repaint();
    manager.repaint();
    EXPECT_EQ(observer.replayed, std::vector<uint32_t>{2});
    EXPECT_EQ(manager.getLastReplayedFrameNumber(), 2u);
}

TEST_F(RepaintManagerTest, ReportsOutsideANativePanelAreDropped)
{
    ui::Panel* loose = new ui::Panel();
    manager.addDirtyRegion(*loose, 0, 0, 10, 10);
    manager.update();
    manager.repaint();
    EXPECT_TRUE(observer.replayed.empty());
    util::release(loose);
}

// Validation that reports the component again: it waits for the next run.
struct Revalidating : ui::Panel {
    ui::RepaintManager* manager = nullptr;
    int validations = 0;
    void validate() override
    {
        ++validations;
        manager->addInvalidComponent(*this);
    }
};

TEST_F(RepaintManagerTest, EachInvalidComponentIsValidatedOncePerRun)
{
    auto* probe = new Revalidating();
    probe->manager = &manager;
    manager.addInvalidComponent(*probe);
    manager.addInvalidComponent(*probe);
    manager.validateInvalidComponents();
    EXPECT_EQ(probe->validations, 1);
    manager.validateInvalidComponents();
    EXPECT_EQ(probe->validations, 2);
    manager.removeInvalidComponent(*probe);
    manager.validateInvalidComponents();
    EXPECT_EQ(probe->validations, 2);
    util::release(probe);
}

// The panel's only references are the manager's: it lives until the frame that shows its
// reports was pruned and the main thread released it.
TEST_F(RepaintManagerTest, APanelReleasedWithUnshownReportsLivesUntilTheyAreShown)
{
    ui::NativePanel* other = ui::NativePanel::create();
    ui::Panel* child = new ui::Panel();
    other->getContentPane()->add(child);
    manager.addDirtyRegion(*child, 0, 0, 5, 5);
    util::release(child);
    other->dispose();
    util::release(other); // the map holds the last reference
    manager.update();
    manager.repaint();
    ASSERT_EQ(observer.replayedPanels.size(), 1u);
    EXPECT_EQ(observer.replayedPanels[0], std::vector<ui::NativeRoot*>{other});
    manager.update(); // releases on the main thread; ASan reports a use after free or a leak
}

// Without a display link the main thread's 0.001 s timer replays; switching on twice makes one
// set of timers, and switching off stops them.
TEST_F(RepaintManagerTest, WithoutDisplayLinkTheMainThreadReplays)
{
    platform::ManualClock clock;
    platform::RunLoop loop(&clock);
    platform::DisplayLink::setStartError(EAGAIN);
    manager.setAsyncPaintingEnabled(true);
    manager.setAsyncPaintingEnabled(true);
    platform::DisplayLink::setStartError(0);
    ASSERT_TRUE(manager.isAsyncPaintingEnabled());
    loop.runDue(); // the first update and replay come at once
    const uint32_t frame = manager.getNextFrameNumber();
    manager.addDirtyRegion(*first, 0, 0, 4, 4);
    clock.advance(0.03);
    loop.runDue();
    EXPECT_EQ(manager.getNextFrameNumber(), frame + 1); // one update timer, not two
    clock.advance(0.001);
    loop.runDue();
    EXPECT_EQ(observer.replayed, std::vector<uint32_t>{frame});
    manager.setAsyncPaintingEnabled(false);
    clock.advance(1.0);
    loop.runDue();
    EXPECT_EQ(manager.getNextFrameNumber(), frame + 1);
}

// An idle panel costs no wake-ups: after REST_AFTER_UPDATES updates with nothing to record the
// timers rest, and the next report starts them again at once, so that it is shown as before.
TEST_F(RepaintManagerTest, TheTimersRestWhileNothingChangesAndAReportWakesThem)
{
    platform::ManualClock clock;
    platform::RunLoop loop(&clock);
    platform::DisplayLink::setStartError(EAGAIN);
    manager.setAsyncPaintingEnabled(true);
    platform::DisplayLink::setStartError(0);
    loop.runDue();
    for (int i = 0; i < ui::RepaintManager::REST_AFTER_UPDATES && !manager.isResting(); ++i) {
        clock.advance(0.03);
        loop.runDue();
    }
    ASSERT_TRUE(manager.isResting());
    EXPECT_EQ(loop.getNextTimerTime(), std::numeric_limits<double>::infinity());
    const uint32_t frame = manager.getNextFrameNumber();
    clock.advance(1.0);
    loop.runDue();
    EXPECT_EQ(manager.getNextFrameNumber(), frame);

    // A report: recorded at the next pass, which starts the replay (here the main thread's
    // timer) for the frame.
    manager.addDirtyRegion(*first, 0, 0, 4, 4);
    EXPECT_FALSE(manager.isResting());
    EXPECT_EQ(loop.getNextTimerTime(), clock.getTime());
    platform::DisplayLink::setStartError(EAGAIN);
    loop.runDue();
    platform::DisplayLink::setStartError(0);
    EXPECT_EQ(manager.getNextFrameNumber(), frame + 1);
    clock.advance(0.001);
    loop.runDue();
    EXPECT_EQ(observer.replayed, std::vector<uint32_t>{frame});

    // An update that still has a frame to show does not count as idle.
    manager.addDirtyRegion(*second, 0, 0, 4, 4);
    for (int i = 0; i < 2 * ui::RepaintManager::REST_AFTER_UPDATES; ++i) {
        manager.update();
    }
    EXPECT_FALSE(manager.isResting());
    manager.setAsyncPaintingEnabled(false);
    EXPECT_FALSE(manager.isResting());
}

// A frame draws the union of its reports, clipped to the panel and rounded out to whole units,
// in a few areas: overlapping and adjacent reports merge, distant ones stay apart up to the
// limit, and a flood of reports becomes its bounding box.
TEST(RepaintManagerAreas, AreTheClippedUnionOfTheReportsInAFewRectangles)
{
    using R = ui::Rectangle;
    using Rs = std::vector<R>;
    const R bounds(0, 0, 100, 50);
    Rs tenApart;
    for (int i = 0; i < 10; ++i) {
        tenApart.emplace_back(i * 10, 0, 2, 2);
    }
    Rs flood;
    for (int i = 0; i < 65; ++i) {
        flood.emplace_back(i % 13 * 7, i / 13 * 9, 1, 1);
    }
    struct Case {
        const char* name;
        Rs reports;
        Rs areas;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"rounded out", {R(1.5, 2.5, 3.0, 3.0)}, {R(1, 2, 4, 4)}},
        {"outside", {R(100, 0, 5, 5), R(-9, 0, 9, 9), R(3, 3, 0, 4)}, {}},
        {"clipped", {R(90, 40, 20, 20)}, {R(90, 40, 10, 10)}},
        {"overlapping", {R(0, 0, 10, 10), R(5, 0, 10, 10)}, {R(0, 0, 15, 10)}},
        {"adjacent", {R(0, 0, 10, 10), R(10, 0, 5, 10)}, {R(0, 0, 15, 10)}},
        {"one inside another", {R(20, 20, 2, 2), R(10, 10, 30, 30)}, {R(10, 10, 30, 30)}},
        {"apart", {R(0, 0, 10, 10), R(50, 20, 10, 10)}, {R(0, 0, 10, 10), R(50, 20, 10, 10)}},
        {"whole", {R(-5, -5, 200, 200), R(3, 3, 1, 1)}, {bounds}},
        {"flood", flood, {R(0, 0, 85, 37)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::RepaintManager::damagedAreas(c.reports, bounds), c.areas);
    }
    // Ten distant reports: merged down to the limit, every report inside an area.
    const Rs areas = ui::RepaintManager::damagedAreas(tenApart, bounds);
    EXPECT_EQ(areas.size(), ui::RepaintManager::MAX_AREAS);
    for (const R& report : tenApart) {
        EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [&](const R& a) {
            return a.x <= report.x && a.y <= report.y && a.x + a.width >= report.x + report.width &&
                   a.y + a.height >= report.y + report.height;
        })) << report.x;
    }
}

} // namespace
