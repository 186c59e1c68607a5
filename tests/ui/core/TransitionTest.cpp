/*
 * A manual clock stands in for real time here, so transitions of a component's location and
 * background colour can be checked at exact moments. The fixture moves the clock and runs the
 * loop, whose timer makes the manager advance its transitions and write the new values into the
 * components. Some tests skip the timer and call update on the manager or on a transition
 * directly, passing the step in seconds. Components are reference counted, and each test keeps its
 * own alive through a holder while raw pointers to them are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "ui/core/Component.h"
#include "ui/core/ComponentEvent.h"
#include "ui/core/ComponentListener.h"
#include "ui/core/Transition.h"
#include "ui/core/TransitionManager.h"
#include "util/AutoRef.h"

namespace {

constexpr float TOLERANCE = 1e-4f;

std::pair<int, int> at(const ui::Component* c) { return {c->getX(), c->getY()}; }

// A component on the heap, held by the test through an AutoRef.
ui::Component* make(util::AutoRef& holder, int x = 0, int y = 0, int width = 40, int height = 30)
{
    auto* c = new ui::Component();
    c->setBounds(x, y, width, height);
    holder.setPointer(c);
    // Drops the reference that came with new, which leaves the holder's as the one keeping the
    // component alive. The returned pointer is good only while the holder or a transition still
    // refers to the component.
    util::release(c);
    return c;
}

ui::Transition move(ui::Component* c, float x0, float y0, float x1, float y1, float duration,
    ui::Easing easing = ui::EASING_LINEAR)
{
    const float from[2] = {x0, y0};
    const float to[2] = {x1, y1};
    return ui::Transition(c, ui::TRANSITION_TYPE_LOCATION, from, to, duration, easing);
}

// The manager's timer runs on a loop whose clock the test moves.
struct TransitionTest : testing::Test {
    // The order matters: the loop keeps the clock's address, and members are destroyed in reverse,
    // so the manager goes before the loop and the loop before the clock.
    platform::ManualClock clock{100.0};
    platform::RunLoop loop{&clock};
    ui::TransitionManager manager;

    // Progress follows the clock time gone by, not the number of ticks: one tick of 0.1 s takes a
    // fade as far as five of 0.02 s.
    void tick(double seconds)
    {
        clock.advance(seconds);
        loop.runDue();
    }
};

TEST_F(TransitionTest, FadeInTakesTheAlphaFromZeroToOneLinearlyInFourTenths)
{
    util::AutoRef h;
    ui::Component* c = make(h);
    c->setBackgroundColor(ui::Color(0.2f, 0.4f, 0.6f, 0.7f));
    manager.fadeIn(c);
    // The start value is written by fadeIn itself, before any tick: the alpha of 0.7 is replaced
    // by 0 and the other channels stay.
    EXPECT_EQ(c->getBackgroundColor(), ui::Color(0.2f, 0.4f, 0.6f, 0.0f));
    tick(0.1);
    EXPECT_NEAR(c->getBackgroundColor().getAlpha(), 0.25f, TOLERANCE);
    // Five steps of 0.02 s bring the total to 0.2 s of 0.4 s, hence half the alpha.
    for (int i = 0; i < 5; ++i) {
        tick(0.02);
    }
    EXPECT_NEAR(c->getBackgroundColor().getAlpha(), 0.5f, TOLERANCE);
    EXPECT_EQ(manager.getTransitionCount(), 1u);
    // A little past the end, as float steps of the clock's differences may fall short of it.
    tick(0.201);
    EXPECT_EQ(c->getBackgroundColor(), ui::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(manager.getTransitionCount(), 0u);
    manager.fadeOut(c, 1.0f);
    tick(0.75);
    EXPECT_NEAR(c->getBackgroundColor().getAlpha(), 0.25f, TOLERANCE);
}

// The timer runs only while a transition does; one added after a long pause starts from its
// start values, not from a step as long as the pause.
TEST_F(TransitionTest, TheTimerRunsOnlyWhileTransitionsDo)
{
    // The loop answers infinity when no timer is pending, so this value means that the manager has
    // stopped its own.
    const double none = std::numeric_limits<double>::infinity();
    EXPECT_EQ(loop.getNextTimerTime(), none);
    util::AutoRef h;
    ui::Component* c = make(h);
    manager.addTransition(move(c, 0, 0, 100, 0, 0.1f));
    EXPECT_LT(loop.getNextTimerTime(), none);
    // Six steps make 0.12 s, safely past the duration of 0.1 s even if the float steps add up to
    // slightly less.
    for (int i = 0; i < 6; ++i) {
        tick(0.02);
    }
    EXPECT_EQ(c->getX(), 100);
    EXPECT_EQ(manager.getTransitionCount(), 0u);
    EXPECT_EQ(loop.getNextTimerTime(), none);

    tick(60.0);
    manager.addTransition(move(c, 0, 0, 100, 0, 1.0f));
    EXPECT_EQ(c->getX(), 0);
    tick(0.25);
    EXPECT_EQ(c->getX(), 25);
}

TEST_F(TransitionTest, SlideDownStartsAboveTheTopAndOvershootsItsPlace)
{
    util::AutoRef h;
    ui::Component* c = make(h, 10, 20, 40, 30);
    c->setVisible(false);
    manager.slideDown(c);
    // The start is minus the height, 30, so the bottom edge sits at y = 0; x is kept.
    EXPECT_EQ(at(c), std::make_pair(10, -30));
    EXPECT_TRUE(c->isVisible());
    int highest = -30;
    // Sampling every 0.02 s catches the overshoot, which the final position alone would not show.
    while (manager.getTransitionCount() > 0) {
        tick(0.02);
        highest = std::max(highest, c->getY());
    }
    EXPECT_GT(highest, 20);
    EXPECT_EQ(at(c), std::make_pair(10, 20));
    manager.slideUp(c);
    tick(0.4);
    EXPECT_EQ(at(c), std::make_pair(10, -30));
}

TEST_F(TransitionTest, WithoutEasingTheStartValuesHoldUntilTheEnd)
{
    util::AutoRef h;
    ui::Component* c = make(h);
    manager.addTransition(move(c, 5, 6, 50, 60, 0.1f, ui::EASING_NONE));
    // Four steps reach 0.08 s of 0.1 s; the 0.021 s after them goes just past the end, where the
    // transition is dropped without its end values being written.
    for (int i = 0; i < 4; ++i) {
        tick(0.02);
        EXPECT_EQ(at(c), std::make_pair(5, 6));
    }
    EXPECT_EQ(manager.getTransitionCount(), 1u);
    tick(0.021);
    EXPECT_EQ(manager.getTransitionCount(), 0u);
    EXPECT_EQ(at(c), std::make_pair(5, 6));
}

TEST_F(TransitionTest, ATransitionOfAnUnknownTypeNeverFinishes)
{
    util::AutoRef h;
    ui::Component* c = make(h, 3, 4);
    const float values[4] = {1, 2, 3, 4};
    manager.addTransition(ui::Transition(c, static_cast<ui::TransitionType>(5), values, values, 0.1f));
    // A hundred times the duration, so the transition is still there for want of an end and not
    // for want of time.
    tick(10.0);
    EXPECT_EQ(manager.getTransitionCount(), 1u);
    EXPECT_EQ(at(c), std::make_pair(3, 4));
}

TEST_F(TransitionTest, AZeroDurationTransitionIsWrittenAndDroppedAtOnce)
{
    util::AutoRef h;
    ui::Component* c = make(h);
    manager.addTransition(move(c, 1, 2, 30, 40, 0.0f));
    EXPECT_EQ(manager.getTransitionCount(), 0u);
    // The tween library ends a transition without duration at its end values.
    EXPECT_EQ(at(c), std::make_pair(30, 40));
}

TEST_F(TransitionTest, AChainRunsOneAnimationAfterTheOtherAndHoldsTheSecondComponent)
{
    util::AutoRef ha, hb;
    ui::Component* a = make(ha);
    ui::Component* b = make(hb);
    ui::Transition chained = move(a, 0, 0, 100, 0, 1.0f);
    chained.chain(move(b, 0, 0, 0, 50, 0.5f));
    // The chain alone holds B now.
    hb.setPointer(nullptr);
    // Only differences from this count are checked, as the number of references a chain takes is
    // its own affair.
    const int before = b->getRefCount();
    EXPECT_GE(before, 1);
    const int expectedA[] = {25, 50, 75, 100, 100, 100};
    const int expectedB[] = {0, 0, 0, 0, 25, 50};
    // A needs four steps of 0.25 s and B two, so the chain is unfinished before each of the six
    // updates. B stays at 0 until A is done.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(chained.isFinished()) << i;
        chained.update(0.25f);
        EXPECT_EQ(a->getX(), expectedA[i]) << i;
        EXPECT_EQ(b->getY(), expectedB[i]) << i;
    }
    EXPECT_TRUE(chained.isFinished());
    // Copies hold it too.
    ui::Transition copy = chained;
    EXPECT_EQ(b->getRefCount(), before + 1);
}

TEST_F(TransitionTest, AddingAChainWritesNothingAtOnce)
{
    util::AutoRef ha;
    ui::Component* a = make(ha, 7, 8);
    ui::Transition chained = move(a, 0, 0, 100, 100, 1.0f);
    chained.chain(move(a, 100, 100, 0, 0, 1.0f));
    manager.addTransition(chained);
    // Unlike a single transition, whose start values are written on adding, the chain leaves the
    // component at (7, 8) until the first update.
    EXPECT_EQ(at(a), std::make_pair(7, 8));
    tick(0.5);
    EXPECT_EQ(at(a), std::make_pair(50, 50));
}

// Adds a transition of another component the first time its component moves past x = 40.
class AddOnMove : public ui::ComponentListener {
public:
    std::function<void()> action;
    void componentMoved(ui::ComponentEvent& event) override
    {
        if (action && event.getComponent()->getX() >= 40) {
            // The action is taken out and cleared before it runs, so a move that it causes cannot
            // run it a second time. A moved-from function has no specified content, hence the
            // explicit null.
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
    void componentResized(ui::ComponentEvent&) override {}
    void componentHidden(ui::ComponentEvent&) override {}
    void componentShown(ui::ComponentEvent&) override {}
};

TEST_F(TransitionTest, ATransitionAddedDuringAnUpdateJoinsAfterItAndNoneIsSkipped)
{
    util::AutoRef hx, hw, hy;
    ui::Component* x = make(hx);
    ui::Component* w = make(hw);
    ui::Component* y = make(hy, 1, 1);
    AddOnMove listener;
    listener.action = [&]() { manager.addTransition(move(y, 7, 7, 70, 70, 1.0f)); };
    x->addComponentListener(&listener);
    manager.addTransition(move(x, 0, 0, 40, 0, 0.5f));
    manager.addTransition(move(w, 0, 0, 100, 0, 1.0f));
    manager.update(0.5f);
    // X finished and went; W moved by exactly one step; Y took its start values.
    EXPECT_EQ(x->getX(), 40);
    EXPECT_EQ(w->getX(), 50);
    EXPECT_EQ(at(y), std::make_pair(7, 7));
    EXPECT_EQ(manager.getTransitionCount(), 2u);
    manager.update(0.5f);
    EXPECT_EQ(w->getX(), 100);
    // Halfway from 7 to 70 is 38.5, which the integer location holds as 38.
    EXPECT_EQ(at(y), std::make_pair(38, 38));
    EXPECT_EQ(manager.getTransitionCount(), 1u);
}

TEST_F(TransitionTest, AListenerThatAddsOnEveryMoveCannotHoldTheUpdate)
{
    util::AutoRef hx;
    ui::Component* x = make(hx);
    struct Forever : ui::ComponentListener {
        ui::TransitionManager* manager;
        ui::Component* c;
        void componentMoved(ui::ComponentEvent&) override
        {
            // Adding writes the start value at once, one unit further on, and that move calls this
            // listener again from inside addTransition. The nesting has to be cut off by the
            // manager, or the test would never reach its count.
            manager->addTransition(move(c, static_cast<float>(c->getX() + 1), 0, 1000, 0, 10.0f));
        }
        void componentResized(ui::ComponentEvent&) override {}
        void componentHidden(ui::ComponentEvent&) override {}
        void componentShown(ui::ComponentEvent&) override {}
    } forever;
    forever.manager = &manager;
    forever.c = x;
    x->addComponentListener(&forever);
    manager.addTransition(move(x, 1, 0, 1000, 0, 10.0f));
    EXPECT_LT(manager.getTransitionCount(), 100u);
    x->removeComponentListener(&forever);
}

TEST(TransitionValueTest, CopiesHoldTheComponentAndShortScriptArraysMakeNoTween)
{
    util::AutoRef h;
    ui::Component* c = make(h, 2, 3);
    const int base = c->getRefCount();
    {
        ui::Transition t = move(c, 0, 0, 10, 10, 1.0f);
        ui::Transition other = move(c, 0, 0, 10, 10, 1.0f);
        // Both already hold the same component, so the assignment must leave the count at two
        // above the base, neither losing a reference nor adding one.
        other = t;
        EXPECT_EQ(c->getRefCount(), base + 2);
    }
    EXPECT_EQ(c->getRefCount(), base);
    const float three[3] = {0.1f, 0.2f, 0.3f};
    struct Case {
        ui::TransitionType type;
        size_t count;
        bool tween;
    };
    const Case cases[] = {
        {ui::TRANSITION_TYPE_BACKGROUND_COLOR, 3, false},
        {ui::TRANSITION_TYPE_LOCATION, 1, false},
        {ui::TRANSITION_TYPE_LOCATION, 2, true},
        {ui::TRANSITION_TYPE_LOCATION, 3, true},
    };
    for (const Case& k : cases) {
        // With a duration of zero a tween is finished from the start, so isFinished tells whether
        // one was made. A location needs two values and ignores a third; a colour needs four, so
        // three are too few.
        ui::Transition t(c, k.type, three, k.count, three, k.count, 0.0f);
        // Without a tween a transition never finishes.
        EXPECT_EQ(t.isFinished(), k.tween) << k.type << " " << k.count;
    }
    ui::Transition none(c, ui::TRANSITION_TYPE_LOCATION, nullptr, 0, nullptr, 0, 1.0f);
    EXPECT_FALSE(none.isFinished());
    // With no tween to use the time, update hands back the whole step it was given.
    EXPECT_EQ(none.update(0.5f), 0.5f);
    EXPECT_EQ(ui::Transition::getValueCount(ui::TRANSITION_TYPE_BACKGROUND_COLOR), 4u);
    EXPECT_EQ(ui::Transition::getValueCount(7), 0u);
}

TEST(TransitionValueTest, AManagerWithoutARunLoopMovesOnlyThroughUpdate)
{
    util::AutoRef h;
    ui::Component* c = make(h);
    ui::TransitionManager manager;
    manager.addTransition(move(c, 0, 0, 100, 0, 1.0f));
    manager.update(0.25f);
    EXPECT_EQ(c->getX(), 25);
    // A null component is ignored, so the count stays at the one move added above.
    manager.fadeIn(nullptr);
    EXPECT_EQ(manager.getTransitionCount(), 1u);
}

} // namespace
