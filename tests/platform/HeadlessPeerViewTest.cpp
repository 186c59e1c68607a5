#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RecordingClient.h"
#include "platform/HeadlessPeerView.h"
#include "platform/HeadlessTopLevelWindow.h"
#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "platform/SurfaceLimits.h"
#include "util/ByteBudget.h"
#include "util/LogCapture.h"
#include "util/Ref.h"

namespace {

using platform::HeadlessPeerView;
using platform::ManualClock;
using platform::NativeInput;
using platform::PeerEvent;
using platform::PeerRect;

NativeInput press(uint32_t number, double x, double y, uint32_t state = 0)
{
    NativeInput input;
    input.type = NativeInput::BUTTON_PRESS;
    input.button = number;
    input.x = x;
    input.y = y;
    input.state = state;
    return input;
}

NativeInput release(uint32_t number, double x, double y)
{
    NativeInput input = press(number, x, y, number == 1 ? NativeInput::STATE_BUTTON1 : NativeInput::STATE_BUTTON3);
    input.type = NativeInput::BUTTON_RELEASE;
    return input;
}

struct HeadlessPeerViewTest : testing::Test {
    ManualClock clock{100.0};
    platform::RunLoop loop{&clock};
    RecordingClient client;
    HeadlessPeerView view{&clock};

    void SetUp() override
    {
        view.setClient(&client);
        ASSERT_TRUE(view.attach(0x1234));
    }

    // Clicks (press and release) at the given time; answers the press's click count.
    uint32_t clickAt(double time, uint32_t number, double x, double y)
    {
        clock.setTime(time);
        const size_t before = client.events.size();
        view.inject(press(number, x, y));
        view.inject(release(number, x, y));
        EXPECT_EQ(client.events.size(), before + 2);
        EXPECT_EQ(client.events[before].clickCount, client.events[before + 1].clickCount);
        return client.events[before].clickCount;
    }
};

TEST_F(HeadlessPeerViewTest, ClickCountsWithinAnIntervalAndADistance)
{
    struct Step {
        double time;
        uint32_t button;
        double x;
        double y;
        uint32_t count;
    };
    // Each series starts far from the one before.
    const Step steps[] = {
        {1.0, 1, 50, 50, 1},
        {1.4, 1, 50, 50, 2},   // 0.4 s later: still a double click
        {1.8, 1, 55, 45, 3},   // 5 pixels off on each axis: still counts
        {11.0, 1, 50, 50, 1},
        {11.41, 1, 50, 50, 1}, // just over 0.4 s
        {21.0, 1, 50, 50, 1},
        {21.1, 1, 56, 50, 1},  // 6 pixels off
        {31.0, 1, 50, 50, 1},
        {31.1, 3, 50, 50, 1},  // another button
        {31.2, 3, 50, 50, 2},
        {41.0, 1, 50, 50, 1},
        {40.9, 1, 50, 50, 1},  // a clock that went back starts over
    };
    for (const Step& s : steps) {
        EXPECT_EQ(clickAt(s.time, s.button, s.x, s.y), s.count) << "at " << s.time;
    }
}

TEST_F(HeadlessPeerViewTest, EventsCarryTheClockAndTheModifiers)
{
    clock.setTime(123.5);
    view.inject(press(1, 10, 20, NativeInput::STATE_CONTROL | NativeInput::STATE_SHIFT));
    ASSERT_EQ(client.events.size(), 1u);
    EXPECT_EQ(client.events[0].when, 123.5);
    EXPECT_EQ(client.events[0].modifiers,
        PeerEvent::MODIFIER_META | PeerEvent::MODIFIER_SHIFT | PeerEvent::MODIFIER_BUTTON1);
}

TEST_F(HeadlessPeerViewTest, KeysAndWheelsGoThroughTheSameTranslation)
{
    NativeInput key;
    key.type = NativeInput::KEY_PRESS;
    key.keySym = 0x76; // v
    key.state = NativeInput::STATE_CONTROL;
    key.text[0] = 0x16;
    key.textLength = 1;
    NativeInput wheel = press(5, 30, 40, NativeInput::STATE_SHIFT);
    view.inject(key);
    view.inject(wheel);
    ASSERT_EQ(client.events.size(), 2u);
    EXPECT_EQ(client.events[0].type, PeerEvent::KEY_PRESSED);
    EXPECT_EQ(client.events[0].keyCode, 9); // KEY_V
    EXPECT_EQ(client.events[0].modifiers, PeerEvent::MODIFIER_META); // Ctrl+V pastes
    EXPECT_EQ(client.events[1].type, PeerEvent::MOUSE_WHEEL);
    EXPECT_EQ(client.events[1].deltaY, -1.0);
    EXPECT_EQ(client.events[1].modifiers, PeerEvent::MODIFIER_SHIFT);
    EXPECT_EQ(client.events[1].x, 30.0);
}

TEST_F(HeadlessPeerViewTest, InjectAnswersTheClientsAnswer)
{
    NativeInput move;
    move.type = NativeInput::MOTION;
    EXPECT_TRUE(view.inject(move));
    client.handles = false;
    EXPECT_FALSE(view.inject(move));
    // Nothing reaches the client while detached.
    view.detach();
    EXPECT_EQ(client.detaching, 1);
    client.handles = true;
    EXPECT_FALSE(view.inject(move));
    EXPECT_EQ(client.events.size(), 2u);
}

TEST_F(HeadlessPeerViewTest, FrameAndScaleReshapeOnChangeOnly)
{
    view.setFrame({0, 0, 400, 200});
    view.setFrame({0, 0, 400, 200});
    EXPECT_EQ(client.reshapes, 1);
    EXPECT_EQ(view.getFrame(), (PeerRect{0, 0, 400, 200}));
    view.setBackingScale(2.0);
    view.setBackingScale(2.0);
    view.setBackingScale(0.0);
    view.setBackingScale(-1.0);
    view.setBackingScale(std::nan(""));
    EXPECT_EQ(client.reshapes, 2);
    EXPECT_EQ(view.getBackingScale(), 2.0);
}

TEST_F(HeadlessPeerViewTest, NeedsDisplayDrawsOnceFromTheRunLoop)
{
    view.setNeedsDisplay();
    view.setNeedsDisplay();
    EXPECT_EQ(client.draws, 0);
    loop.runDue();
    EXPECT_EQ(client.draws, 1);
    view.injectExpose();
    EXPECT_EQ(client.draws, 2);
}

TEST_F(HeadlessPeerViewTest, ScreenConversionsGoThroughTheFrame)
{
    view.setScreenOrigin(100, 50);
    view.setFrame({10, 20, 300, 200});
    double x = 5;
    double y = 6;
    ASSERT_TRUE(view.viewToScreen(x, y));
    EXPECT_EQ(x, 115.0);
    EXPECT_EQ(y, 76.0);
    ASSERT_TRUE(view.screenToView(x, y));
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 6.0);
    view.detach();
    EXPECT_FALSE(view.viewToScreen(x, y));
    EXPECT_EQ(x, 5.0);
}

TEST_F(HeadlessPeerViewTest, AttachingAgainDetachesFirst)
{
    EXPECT_EQ(client.attached, 1);
    view.attach(0x99);
    EXPECT_EQ(client.detaching, 1);
    EXPECT_EQ(client.attached, 2);
    EXPECT_EQ(view.getParent(), 0x99u);
    EXPECT_EQ(view.getX11Drawable().display, nullptr);
}

// A client that deletes the view on the first of two events of one input (a lost release and
// the next press) gets no second call, and nothing touches the deleted view.
TEST(HeadlessPeerViewLifetimeTest, TheClientMayDeleteTheViewFromAnEvent)
{
    ManualClock clock;
    RecordingClient client;
    auto* view = new HeadlessPeerView(&clock);
    view->setClient(&client);
    view->attach(1);
    view->inject(press(1, 0, 0));
    client.onEvent = [&] {
        delete view;
        view = nullptr;
        client.onEvent = nullptr;
    };
    view->inject(press(1, 0, 0)); // button 1 no longer held: released, then pressed
    EXPECT_EQ(view, nullptr);
    ASSERT_EQ(client.events.size(), 2u);
    EXPECT_EQ(client.events[1].type, PeerEvent::MOUSE_RELEASED);
}

} // namespace

// A surface is charged to the view's memory budget (4 bytes a backing pixel) while the view
// exists; a size or scale the budget cannot take is refused, logged, and the view keeps its size.
TEST(HeadlessPeerViewBudgetTest, TheSurfaceIsChargedWhileTheViewExists)
{
    struct Step {
        const char* name;
        PeerRect frame;
        double scale;
        PeerRect expected;
        uint64_t used;
        bool refused;
    };
    // A budget of 10 000 bytes: 50 x 50 is 10 000, 40 x 20 at scale 2 is 12 800.
    const Step steps[] = {
        {"fits", {0, 0, 10, 10}, 1.0, {0, 0, 10, 10}, 400, false},
        {"grows to all of it", {5, 5, 50, 50}, 1.0, {5, 5, 50, 50}, 10000, false},
        {"one pixel more", {5, 5, 50, 51}, 1.0, {5, 5, 50, 50}, 10000, true},
        {"shrinks", {0, 0, 40, 20}, 1.0, {0, 0, 40, 20}, 3200, false},
        {"a scale beyond it", {0, 0, 40, 20}, 2.0, {0, 0, 40, 20}, 3200, true},
        {"a scale within it", {0, 0, 40, 20}, 1.5, {0, 0, 40, 20}, 7200, false},
    };
    auto budget = util::Ref<util::ByteBudget>::adopt(new util::ByteBudget(10000));
    {
        HeadlessPeerView view;
        view.setMemoryBudget(budget.get());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            testsupport::LogCapture log;
            view.setFrame(step.frame);
            view.setBackingScale(step.scale);
            EXPECT_EQ(view.getFrame(), step.expected);
            EXPECT_EQ(budget->getUsed(), step.used);
            EXPECT_EQ(log.lines().size(), step.refused ? 1u : 0u);
            if (step.refused && !log.lines().empty()) {
                EXPECT_NE(log.lines()[0].find("more than the"), std::string::npos) << log.lines()[0];
            }
        }
        // The surface moves with the view to another budget.
        auto other = util::Ref<util::ByteBudget>::adopt(new util::ByteBudget(1 << 20));
        view.setMemoryBudget(other.get());
        EXPECT_EQ(budget->getUsed(), 0u);
        EXPECT_EQ(other->getUsed(), 7200u);
        view.setMemoryBudget(budget.get());
        EXPECT_EQ(other->getUsed(), 0u);
    }
    EXPECT_EQ(budget->getUsed(), 0u) << "given back when the view goes";
}

// A window's content is its view: a frame whose surface the budget cannot take leaves both at
// their size.
TEST(HeadlessPeerViewBudgetTest, AWindowBeyondTheBudgetKeepsItsSize)
{
    auto budget = util::Ref<util::ByteBudget>::adopt(new util::ByteBudget(100 * 100 * 4));
    platform::HeadlessTopLevelWindow window;
    ASSERT_TRUE(window.create(0, {0, 0, 60, 60}, platform::TopLevelWindow::STYLE_BORDERLESS));
    HeadlessPeerView content;
    content.setMemoryBudget(budget.get());
    window.setContentView(&content);
    EXPECT_EQ(budget->getUsed(), 60u * 60u * 4u);
    testsupport::LogCapture log;
    window.setFrame({0, 0, 200, 200});
    EXPECT_EQ(content.getFrame().width, 60.0);
    EXPECT_EQ(window.getFrame().width, 60.0) << "the window follows its content";
    window.setFrame({0, 0, 100, 90});
    EXPECT_EQ(content.getFrame(), (PeerRect{0, 0, 100, 90}));
    EXPECT_EQ(window.getFrame().height, 90.0);
    EXPECT_EQ(budget->getUsed(), 100u * 90u * 4u);
    window.close();
}

// X's request limit bounds a surface's width: a scan line goes to the server in one PutImage
// request (Xlib's piece within the server's limit). A server with the protocol's smallest limit
// (4096 units of 4 bytes) takes scan lines of 4090 pixels.
TEST(SurfaceLimitsTest, AServersSmallRequestLimitNarrowsTheWidestSurface)
{
    using platform::SurfaceLimits;
    EXPECT_EQ(SurfaceLimits::getRequestBytes(), 4 * SurfaceLimits::XLIB_PUT_IMAGE_UNITS);
    SurfaceLimits::noteServerRequestLimit(100); // not an answer the protocol allows: ignored
    EXPECT_EQ(SurfaceLimits::getRequestBytes(), 4 * SurfaceLimits::XLIB_PUT_IMAGE_UNITS);
    SurfaceLimits::noteServerRequestLimit(4096);
    SurfaceLimits::noteServerRequestLimit(1 << 20); // the first answer holds
    EXPECT_EQ(SurfaceLimits::getRequestBytes(), 4 * 4096);
    EXPECT_EQ(SurfaceLimits::getMaxSurfaceWidth(), (4 * 4096 - 24) / 4);
    testsupport::LogCapture log;
    HeadlessPeerView view;
    view.setFrame({0, 0, 6000, 10});
    EXPECT_EQ(view.getFrame(), (PeerRect{0, 0, 4090, 10}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("clamped to 4090 x 10"), std::string::npos) << log.lines()[0];
    view.setFrame({0, 0, 4090, 4000});
    EXPECT_EQ(view.getFrame(), (PeerRect{0, 0, 4090, 4000})) << "the height is not bounded by it";
}
