/*
 * Checks when a tool tip is prepared, shown, moved and taken away, and where it is placed. The
 * first tests use bare components and managers; the later ones send mouse events to a target
 * inside a root pane and look in that pane's popup layer for the result. Entering puts a hidden
 * tip in the layer at once, and a timer on the run loop shows it one second later, so time moves
 * only when a test sets the clock and runs the loop. Objects are reference counted: a test hands
 * its creation reference to an AutoRef and then reads the count to see who still holds the object.
 * The placement tests skip events and call the manager directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TreeHarness.h"
#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "ui/core/MouseEvent.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/RootPane.h"
#include "ui/widgets/tooltips/ToolTip.h"
#include "ui/widgets/tooltips/ToolTipManager.h"
#include "util/AutoRef.h"

namespace {

TEST(ToolTipManagerTest, DisplayableComponentsRegisterAndListenThroughTheManager)
{
    test::TreeHarness tree;
    // This is the manager the tree itself uses, so adding a component to the tree registers it
    // without a call from the test.
    ui::ToolTipManager& toolTips = *tree.global().getToolTipManager();
    auto* c = new ui::Component();
    // The holder takes its own reference before the creation reference is released, so the
    // component survives its removal from the tree below.
    util::AutoRef holder(c);
    util::release(c);
    EXPECT_FALSE(toolTips.isRegistered(*c));
    tree.add(c);
    EXPECT_TRUE(toolTips.isRegistered(*c));
    ASSERT_EQ(c->getMouseListenerCount(), 1u);
    EXPECT_EQ(c->getMouseListener(0), &toolTips);
    ASSERT_EQ(c->getMouseMotionListenerCount(), 1u);
    EXPECT_EQ(c->getMouseMotionListener(0), &toolTips);
    // Registering twice counts once.
    toolTips.registerComponent(*c);
    // One removal has to undo both registrations, the tree's and the explicit one; a listener
    // added twice would leave a count of 1 here.
    tree.root().remove(c);
    EXPECT_FALSE(toolTips.isRegistered(*c));
    EXPECT_EQ(c->getMouseListenerCount(), 0u);
    EXPECT_EQ(c->getMouseMotionListenerCount(), 0u);
    // Unregistering a component that is no longer registered must be harmless.
    toolTips.unregisterComponent(*c);
}

TEST(ToolTipManagerTest, ARegisteredComponentThatDiesIsForgotten)
{
    // The manager lives on the heap so that it outlives the component in the inner scope and the
    // test decides when it is destroyed.
    auto* toolTips = new ui::ToolTipManager();
    {
        // Dies at the end of the block while still registered, without an unregister call.
        ui::Component c;
        toolTips->registerComponent(c);
        EXPECT_TRUE(toolTips->isRegistered(c));
    }
    // The manager's destruction touches no dead component.
    delete toolTips;
}

TEST(ToolTipManagerTest, ADyingManagerLeavesTheComponentsItListenedTo)
{
    // Declared outside the block so that the manager dies first, the reverse of the previous test.
    ui::Component c;
    {
        ui::ToolTipManager toolTips;
        toolTips.registerComponent(c);
    }
    EXPECT_EQ(c.getMouseListenerCount(), 0u);
    EXPECT_EQ(c.getMouseMotionListenerCount(), 0u);
}

TEST(ToolTipManagerTest, SettingsAreStoredAsGiven)
{
    // A manager of its own, outside any tree, so the values read first are the defaults.
    ui::ToolTipManager toolTips;
    EXPECT_TRUE(toolTips.isEnabled());
    EXPECT_EQ(toolTips.getDismissDelay(), 10000);
    EXPECT_EQ(toolTips.getInitialDelay(), 1000);
    EXPECT_EQ(toolTips.getReshowDelay(), 0);
    toolTips.setEnabled(false);
    toolTips.setInitialDelay(5);
    EXPECT_FALSE(toolTips.isEnabled());
    EXPECT_EQ(toolTips.getInitialDelay(), 5);
}

} // namespace

// --- showing tips ---

namespace {

// Where a component is, in whole numbers.
using Pos = std::pair<int, int>;
Pos at(const ui::Component& c) { return Pos(c.getX(), c.getY()); }

// A component that can be sent events; with two texts it answers the left one for the left
// half and the right one for the right half.
class Target : public ui::Component {
public:
    // Hands the event straight to the target's own processEvent, so overlapping targets or a
    // hidden parent cannot divert it. The coordinates are the target's own, as getToolTipText
    // compares x with the target's width.
    void send(uint32_t id, int x = 5, int y = 5)
    {
        ui::MouseEvent event(this, id, 0.0, 0, x, y, 0, false);
        processEvent(event);
    }
    // For a target 100 wide the border is at 50: x = 10 gives the left text and x = 90 the right
    // one. The pointer returned refers to the member string, so it lasts only until that string is
    // changed.
    const char* getToolTipText(ui::MouseEvent& event) const override
    {
        if (left.empty()) {
            return ui::Component::getToolTipText(event);
        }
        return event.getX() < getWidth() / 2 ? left.c_str() : right.c_str();
    }
    // Also the switch between the two modes: while it is empty, the right text is ignored and the
    // base class answers.
    std::string left;
    std::string right;
};

// A 300 x 200 root pane in a shown tree, whose content pane places its children where they are
// put, over a run loop whose clock the test sets.
struct ToolTipShowTest : testing::Test {
    // Members are built in this order and destroyed in reverse, so the clock outlives the loop
    // that points to it, and the tree outlives the targets. Starting at 10.0 makes a tip prepared
    // at once due at 11.0.
    platform::ManualClock clock{10.0};
    platform::RunLoop loop{&clock};
    test::TreeHarness tree;
    // Bound once, to the manager the tree has at construction. A test that replaces the tree's
    // manager must not use this reference afterwards.
    ui::ToolTipManager& toolTips = *tree.global().getToolTipManager();
    util::AutoRef holder;
    ui::RootPane* rootPane = new ui::RootPane();
    std::vector<util::AutoRef> targets;

    void SetUp() override
    {
        // The holder is declared before the root pane pointer, so it cannot be initialised from it
        // and is filled here, before the creation reference goes.
        holder.setPointer(rootPane);
        util::release(rootPane);
        tree.add(rootPane);
        rootPane->setBounds(0, 0, 300, 200);
        // Without a layout, validating the tree leaves the targets at the bounds a test gave them.
        rootPane->getContentPane()->setLayout(nullptr);
        tree.validate();
    }

    // A target in the content pane (or in the given container), kept by the fixture.
    Target* add(ui::Rectangle bounds, const char* text, ui::Container* parent = nullptr)
    {
        auto* target = new Target();
        // The vector's reference must exist before the creation reference is released, or the
        // target would be destroyed here.
        targets.emplace_back(target);
        util::release(target);
        target->setBounds(bounds);
        target->setToolTipText(text);
        (parent != nullptr ? parent : rootPane->getContentPane())->add(target);
        return target;
    }

    // Takes an absolute time, not a duration, so tests that loop add to the time they noted on
    // entering. Validating last lets layout settle after whatever the timers changed.
    void runAt(double time)
    {
        clock.setTime(time);
        loop.runDue();
        tree.validate();
    }

    // The tips in the popup layer, front first.
    std::vector<ui::ToolTip*> tips() const
    {
        std::vector<ui::ToolTip*> found;
        for (ui::Component* c : rootPane->getLayeredPane()->getComponentsInLayer(ui::LayeredPane::POPUP_LAYER)) {
            // A popup that is not a tip stays in the list as null, so the size counts all popups
            // in the layer and their order is kept.
            found.push_back(dynamic_cast<ui::ToolTip*>(c));
        }
        return found;
    }

    // Null when the layer holds no popup or more than one, and also when its single popup is not a
    // tip. Comparing with null therefore checks the count and the type together.
    ui::ToolTip* onlyTip() const
    {
        const std::vector<ui::ToolTip*> found = tips();
        return found.size() == 1 ? found[0] : nullptr;
    }
};

TEST_F(ToolTipShowTest, EnteringPreparesAHiddenTipThatShowsOneSecondLaterWhateverTheSettings)
{
    // The three settings are far from one second, so a tip that followed any of them would fail
    // the times checked below.
    toolTips.setInitialDelay(0);
    toolTips.setDismissDelay(1);
    toolTips.setReshowDelay(5000);
    Target* target = add(ui::Rectangle(0, 0, 100, 20), "Peak hold");
    target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    // The tip is already in the layer while hidden; showing it later only changes its visibility.
    ui::ToolTip* tip = onlyTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getComponent(), target);
    EXPECT_STREQ(tip->getTipText(), "Peak hold");
    EXPECT_FALSE(tip->isVisible());
    // The tip's size and place are read after layout. Here x is 0 + 100 / 2 = 50 and y is 0 + 20 +
    // 10 = 30.
    tree.validate();
    // Under the middle of the component, 10 below it, at its preferred size.
    EXPECT_EQ(at(*tip), Pos(50, 30));
    EXPECT_EQ(tip->getSize(), tip->getPreferredSize());
    EXPECT_GT(tip->getWidth(), 0);
    runAt(10.5);
    EXPECT_FALSE(tip->isVisible());
    // Entered at 10.0, the tip is still hidden a moment before 11.0 and visible at exactly 11.0,
    // so the limit is inclusive.
    runAt(10.999);
    EXPECT_FALSE(tip->isVisible());
    runAt(11.0);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(onlyTip(), tip);
}

TEST_F(ToolTipShowTest, APreparedTipGoesInFrontOfThePopups)
{
    auto* popup = new ui::Component();
    util::AutoRef popupHolder(popup);
    util::release(popup);
    // The popup takes the front place of the layer first, so the tip has to be put before it
    // rather than merely added.
    rootPane->getLayeredPane()->add(popup, 0, &ui::LayeredPane::POPUP_LAYER);
    add(ui::Rectangle(0, 0, 100, 20), "tip")->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    const std::vector<ui::ToolTip*> front = tips();
    ASSERT_EQ(front.size(), 2u);
    EXPECT_NE(front[0], nullptr);
    // The plain component is no ToolTip, so its null entry shows that it is now second.
    EXPECT_EQ(front[1], nullptr);
}

TEST_F(ToolTipShowTest, ATipWithoutTextIsPreparedButNeverShows)
{
    // Null and the empty string are different texts to a tip, but neither may be shown.
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        Target* target = add(ui::Rectangle(0, 0, 100, 20), text);
        target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
        ui::ToolTip* tip = onlyTip();
        ASSERT_NE(tip, nullptr);
        // Relative to the current time, because the clock is not set back between the two passes.
        runAt(clock.getTime() + 5.0);
        EXPECT_FALSE(tip->isVisible());
        // Enabling again does not show an empty tip either.
        toolTips.setEnabled(false);
        toolTips.setEnabled(true);
        EXPECT_FALSE(tip->isVisible());
        // Takes the tip out of the layer, so that onlyTip() finds a single tip in the next pass.
        target->send(ui::MOUSE_EVENT_TYPE_EXITED);
    }
}

TEST_F(ToolTipShowTest, ExitPressAndClickTakeThePreparedOrShownTipAway)
{
    const uint32_t ids[] = {ui::MOUSE_EVENT_TYPE_EXITED, ui::MOUSE_EVENT_TYPE_PRESSED, ui::MOUSE_EVENT_TYPE_CLICKED};
    for (uint32_t id : ids) {
        // Both states matter: a prepared tip still has a timer to stop, while a shown one has to
        // be hidden again.
        for (bool shown : {false, true}) {
            SCOPED_TRACE(testing::Message() << "event " << id << (shown ? ", shown" : ", prepared"));
            Target* target = add(ui::Rectangle(0, 0, 100, 20), "tip");
            const double entered = clock.getTime();
            target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
            ui::ToolTip* tip = onlyTip();
            ASSERT_NE(tip, nullptr);
            // Keeps the tip alive once the manager lets go, so the checks below read a live
            // object. This holder is the one reference counted at the end.
            util::AutoRef tipHolder(tip);
            if (shown) {
                runAt(entered + 1.0);
                ASSERT_TRUE(tip->isVisible());
            }
            target->send(id);
            EXPECT_TRUE(tips().empty());
            EXPECT_EQ(tip->getParent(), nullptr);
            EXPECT_FALSE(tip->isVisible());
            // The manager holds no reference any more, and no timer runs.
            EXPECT_EQ(tip->getRefCount(), 1);
            // The tip would have been due at entered + 1.0, so a timer left running would have
            // fired by now. The next pass starts from this time.
            runAt(entered + 3.0);
            EXPECT_FALSE(tip->isVisible());
        }
    }
}

TEST_F(ToolTipShowTest, ReleaseAndDragLeaveTheTipAlone)
{
    Target* target = add(ui::Rectangle(0, 0, 100, 20), "tip");
    target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    target->send(ui::MOUSE_EVENT_TYPE_RELEASED);
    target->send(ui::MOUSE_EVENT_TYPE_DRAGGED);
    ASSERT_NE(onlyTip(), nullptr);
    // The tip entered at 10.0 still shows on time, so neither event stopped its timer.
    runAt(11.0);
    EXPECT_TRUE(onlyTip()->isVisible());
}

TEST_F(ToolTipShowTest, EnteringAnotherComponentReplacesTheTipAndItsTimer)
{
    Target* a = add(ui::Rectangle(0, 0, 100, 20), "a");
    Target* b = add(ui::Rectangle(0, 100, 100, 20), "b");
    a->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    ui::ToolTip* firstTip = onlyTip();
    ASSERT_NE(firstTip, nullptr);
    // Holding the first tip also makes the comparison below meaningful: a freed tip's address
    // could be reused for the second.
    util::AutoRef first(firstTip);
    runAt(10.6);
    // The first target gets no exit event; entering the second one alone has to replace the tip.
    b->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    ui::ToolTip* tip = onlyTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip, firstTip);
    EXPECT_EQ(tip->getComponent(), b);
    EXPECT_STREQ(tip->getTipText(), "b");
    EXPECT_EQ(at(*tip), Pos(50, 130));
    // The first tip's time passes without effect; the second's shows it.
    runAt(11.0);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(firstTip->isVisible());
    // The second tip counts from its own entering: 10.6 + 1.0 = 11.6.
    runAt(11.6);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(onlyTip(), tip);
}

TEST_F(ToolTipShowTest, MovingTakesTheTextForThePointerAndKeepsThePlace)
{
    // With no text of its own, the target gives the tip null on entering, so a later text can only
    // come from a move.
    Target* target = add(ui::Rectangle(0, 0, 100, 20), nullptr);
    target->left = "left";
    target->right = "right half";
    target->send(ui::MOUSE_EVENT_TYPE_ENTERED, 10, 5);
    ui::ToolTip* tip = onlyTip();
    ASSERT_NE(tip, nullptr);
    // Entering takes the component's own text; moving asks for the pointer's.
    EXPECT_EQ(tip->getTipText(), nullptr);
    target->send(ui::MOUSE_EVENT_TYPE_MOVED, 10, 5);
    EXPECT_STREQ(tip->getTipText(), "left");
    tree.validate();
    const Pos placed = at(*tip);
    const int narrow = tip->getWidth();
    // Crosses the middle at 50. The longer text must widen the tip, while its place still follows
    // the component and not the pointer.
    target->send(ui::MOUSE_EVENT_TYPE_MOVED, 90, 5);
    EXPECT_STREQ(tip->getTipText(), "right half");
    tree.validate();
    EXPECT_EQ(at(*tip), placed);
    EXPECT_GT(tip->getWidth(), narrow);
    runAt(11.0);
    EXPECT_TRUE(tip->isVisible());
    // Without a tip, moving does nothing.
    target->send(ui::MOUSE_EVENT_TYPE_EXITED);
    target->send(ui::MOUSE_EVENT_TYPE_MOVED, 10, 5);
    EXPECT_TRUE(tips().empty());
}

TEST_F(ToolTipShowTest, DisablingKeepsTheTipHiddenAndEnablingShowsAPreparedTipAtOnce)
{
    Target* target = add(ui::Rectangle(0, 0, 100, 20), "tip");
    target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    ui::ToolTip* tip = onlyTip();
    ASSERT_NE(tip, nullptr);
    toolTips.setEnabled(false);
    // The timer's moment at 11.0 passes while tips are disabled; the tip stays prepared, which is
    // why enabling can show it.
    runAt(12.0);
    EXPECT_FALSE(tip->isVisible());
    toolTips.setEnabled(true);
    EXPECT_TRUE(tip->isVisible());
    // Before its timer, too.
    target->send(ui::MOUSE_EVENT_TYPE_EXITED);
    target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    tip = onlyTip();
    ASSERT_NE(tip, nullptr);
    // Entered again at 12.0, this new tip is not due until 13.0, so only the off and on switch
    // below can show it.
    EXPECT_FALSE(tip->isVisible());
    toolTips.setEnabled(false);
    toolTips.setEnabled(true);
    EXPECT_TRUE(tip->isVisible());
    // Disabling hides a shown tip.
    toolTips.setEnabled(false);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(ToolTipShowTest, AComponentOutsideARootPaneGetsNoTip)
{
    auto* loose = new Target();
    util::AutoRef looseHolder(loose);
    util::release(loose);
    loose->setToolTipText("tip");
    // Added to the root of the tree directly, so the component is registered and hears events but
    // has no root pane whose popup layer could take a tip.
    tree.add(loose);
    ASSERT_TRUE(toolTips.isRegistered(*loose));
    loose->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    runAt(12.0);
    EXPECT_TRUE(tips().empty());
    // One reference is the holder's and one the tree's, so no tip was left holding the component.
    EXPECT_EQ(loose->getRefCount(), 2);
}

// A component that leaves the tree takes its tip with it, prepared or shown, and its timer.
TEST_F(ToolTipShowTest, AComponentThatLeavesTheTreeTakesItsTipAlong)
{
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "prepared");
        Target* target = add(ui::Rectangle(0, 0, 100, 20), "tip");
        const double entered = clock.getTime();
        target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
        ui::ToolTip* tip = onlyTip();
        ASSERT_NE(tip, nullptr);
        util::AutoRef tipHolder(tip);
        if (shown) {
            runAt(entered + 1.0);
            ASSERT_TRUE(tip->isVisible());
        }
        // No exit event is sent; the removal itself has to clean up.
        rootPane->getContentPane()->remove(target);
        EXPECT_TRUE(tips().empty());
        EXPECT_FALSE(tip->isVisible());
        EXPECT_EQ(tip->getRefCount(), 1);
        runAt(entered + 3.0);
        EXPECT_FALSE(tip->isVisible());
        // Once the tip goes, nothing but the fixture holds the component.
        tipHolder.setPointer(nullptr);
        // A tip holds a reference to its component, so the tip had to be dropped first for this
        // count to be 1.
        EXPECT_EQ(target->getRefCount(), 1);
        targets.pop_back();
    }
}

TEST_F(ToolTipShowTest, ARootPaneThatLeavesTheTreeTakesTheTipAlong)
{
    Target* target = add(ui::Rectangle(0, 0, 100, 20), "tip");
    target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    runAt(11.0);
    // The timer has fired, so this is a shown tip. The holder keeps it alive after the root pane
    // leaves.
    util::AutoRef tipHolder(onlyTip());
    ASSERT_NE(tipHolder.getPointer(), nullptr);
    tree.root().remove(rootPane);
    // The fixture still holds the root pane, so its layers can be searched although it is out of
    // the tree.
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(tipHolder.getPointer()->getRefCount(), 1);
    runAt(15.0);
}

TEST_F(ToolTipShowTest, AManagerThatGoesTakesItsTipAndTimer)
{
    Target* target = add(ui::Rectangle(0, 0, 100, 20), "tip");
    target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    ui::ToolTip* tip = onlyTip();
    ASSERT_NE(tip, nullptr);
    util::AutoRef tipHolder(tip);
    // Replacing the tree's manager ends the old one while its tip is prepared and its timer is
    // pending.
    tree.global().setToolTipRegistry(new ui::ToolTipManager());
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(tip->getRefCount(), 1);
    // Well past 11.0: a timer that outlived its manager would fire here.
    runAt(15.0);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(ToolTipShowTest, ATreeThatIsHiddenWithATipShownLeavesNothingBehind)
{
    Target* target = add(ui::Rectangle(0, 0, 100, 20), "tip");
    target->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    runAt(11.0);
    ASSERT_NE(onlyTip(), nullptr);
    tree.root().hide();
    EXPECT_TRUE(tips().empty());
    runAt(15.0);
    // Showing the tree again has to work after the tip was dropped by hiding it.
    tree.root().show();
}

// --- placement ---

struct Placement {
    const char* name;
    // Bounds in the content pane, which here starts at the root pane's corner.
    ui::Rectangle component;
    // Given to the tip as its preferred size, so the result does not depend on text measurement.
    ui::Dimension tip;
    Pos expected;
};

TEST_F(ToolTipShowTest, ATipIsPlacedUnderItsComponentOrAboveItAndKeptInsideTheRootPane)
{
    // Across, a tip starts at the component's middle, is pulled left to end at 300 and never
    // starts below 0: 200 + 50 + 120 = 370 is too far, so x becomes 300 - 120 = 180. Down, it
    // starts 10 below the component if it ends by 200, else 10 above if that is not negative, else
    // at 200 minus its height, again at least 0. For "no room either way", 180 + 40 = 220 is too
    // low and 20 - 10 - 40 = -30 too high, leaving 200 - 40 = 160.
    const Placement cases[] = {
        {"top left", ui::Rectangle(0, 0, 100, 20), ui::Dimension(120, 20), Pos(50, 30)},
        {"odd width", ui::Rectangle(10, 10, 41, 21), ui::Dimension(20, 20), Pos(30, 41)},
        {"past the right edge", ui::Rectangle(200, 0, 100, 20), ui::Dimension(120, 20), Pos(180, 30)},
        {"wider than the root", ui::Rectangle(100, 0, 100, 20), ui::Dimension(350, 20), Pos(0, 30)},
        // No room below: 10 above the component instead.
        {"past the bottom", ui::Rectangle(0, 170, 100, 20), ui::Dimension(50, 24), Pos(50, 170 - 10 - 24)},
        {"at the bottom edge", ui::Rectangle(0, 180, 100, 20), ui::Dimension(50, 20), Pos(50, 150)},
        // Room neither below nor above: as low as it fits.
        {"no room either way", ui::Rectangle(0, 20, 100, 150), ui::Dimension(50, 40), Pos(50, 160)},
        {"taller than the root", ui::Rectangle(0, 0, 100, 20), ui::Dimension(50, 250), Pos(50, 0)},
        {"left of the root", ui::Rectangle(-100, 0, 40, 20), ui::Dimension(50, 20), Pos(0, 30)},
        {"above the root", ui::Rectangle(0, -60, 40, 20), ui::Dimension(50, 20), Pos(20, 0)},
        {"exactly fitting", ui::Rectangle(200, 150, 100, 20), ui::Dimension(250, 20), Pos(50, 180)},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        Target* target = add(c.component, "tip");
        ui::ToolTip tip;
        tip.setComponent(target);
        tip.setPreferredSize(c.tip);
        toolTips.positionToolTip(tip);
        EXPECT_EQ(at(tip), c.expected);
        // Drops the tip's reference to the target before the tip on the stack goes.
        tip.setComponent(nullptr);
    }
}

TEST_F(ToolTipShowTest, PlacementCountsEveryAncestorBelowTheRootPane)
{
    auto* outer = new ui::Container();
    util::AutoRef outerHolder(outer);
    util::release(outer);
    outer->setLayout(nullptr);
    outer->setBounds(30, 40, 200, 100);
    rootPane->getContentPane()->add(outer);
    Target* target = add(ui::Rectangle(5, 6, 10, 10), "tip", outer);
    // The content pane sits at (7, 3) in the layered pane, which sits at (2, 1) in the root pane.
    rootPane->getContentPane()->setLocation(7, 3);
    rootPane->getLayeredPane()->setLocation(2, 1);
    ui::ToolTip tip;
    tip.setComponent(target);
    tip.setPreferredSize(20, 10);
    toolTips.positionToolTip(tip);
    // The offsets run from the layered pane inwards to the target, then half its width across, or
    // its height and the gap of 10 down: x = 49 and y = 70.
    EXPECT_EQ(at(tip), Pos(2 + 7 + 30 + 5 + 5, 1 + 3 + 40 + 6 + 10 + 10));
    tip.setComponent(nullptr);
}

TEST_F(ToolTipShowTest, ATipWithoutComponentOrRootPaneStaysWhereItIs)
{
    ui::ToolTip tip;
    tip.setLocation(3, 4);
    toolTips.positionToolTip(tip);
    EXPECT_EQ(at(tip), Pos(3, 4));
    // A component with no parent, so the search for a root pane finds none and the tip keeps its
    // place.
    ui::Component loose;
    tip.setComponent(&loose);
    toolTips.positionToolTip(tip);
    EXPECT_EQ(at(tip), Pos(3, 4));
    // The component is declared after the tip and so is destroyed first; the tip must let go of it
    // before that.
    tip.setComponent(nullptr);
}

// --- making tips ---

TEST(ToolTipMakingTest, AComponentMakesATipThatDescribesIt)
{
    // Inside a panel or not.
    test::TreeHarness tree;
    auto* shown = new ui::Component();
    util::AutoRef holder(shown);
    util::release(shown);
    tree.add(shown);
    ui::Component loose;
    for (ui::Component* c : {shown, &loose}) {
        c->setToolTipText("Level");
        ui::ToolTip* tip = c->createToolTip();
        ASSERT_NE(tip, nullptr);
        // The caller owns the single reference to the new tip and has to release it.
        EXPECT_EQ(tip->getRefCount(), 1);
        EXPECT_EQ(tip->getComponent(), c);
        EXPECT_STREQ(tip->getTipText(), "Level");
        // The contents are equal but the pointers differ, so the tip keeps its own copy of the
        // text.
        EXPECT_NE(tip->getTipText(), c->getToolTipText());
        EXPECT_EQ(tip->getParent(), nullptr);
        util::release(tip);
    }
    // Clearing the component's text must give a tip whose text is null, not an empty string.
    loose.setToolTipText(nullptr);
    ui::ToolTip* tip = loose.createToolTip();
    EXPECT_EQ(tip->getTipText(), nullptr);
    util::release(tip);
}

} // namespace
