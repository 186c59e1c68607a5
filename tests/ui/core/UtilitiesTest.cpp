/*
 * Checks the core helpers, first against a small tree of nested containers, then with actions,
 * boxed values and globals that need no tree. The fixture builds its tree afresh for each test, so
 * a test can move the screen origin, swap a layout or add a sibling freely. Components and icons
 * made with new start with one reference, held by the test. Once a parent or holder has taken its
 * own, the test releases that first one, and the raw pointer stays good only while the holder
 * lives. Several tests read the count itself, so the order of handing over and releasing matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "TreeHarness.h"
#include "ui/core/AbsoluteLayout.h"
#include "ui/core/AbstractAction.h"
#include "ui/core/ComponentSearch.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/Global.h"
#include "ui/core/Integer.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/PointerInfo.h"
#include "ui/core/RepaintManager.h"
#include "ui/core/String.h"
#include "ui/core/TransitionManager.h"
#include "ui/core/Utilities.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/menus/MenuSelectionManager.h"
#include "ui/widgets/tooltips/ToolTipManager.h"
#include "util/AutoRef.h"

namespace {

// Turns a point into a pair, which gtest can compare and print. The comparison is exact, without a
// tolerance.
std::pair<double, double> xy(const ui::Point& p) { return {p.x, p.y}; }

// root (screen origin (1000, 500)) > outer at (10, 20) > inner at (3, 4) > leaf at (5, 6).
struct UtilitiesTest : testing::Test {
    // The offsets add up on the way to the root: the leaf's corner lies at (10 + 3 + 5, 20 + 4 +
    // 6) = (18, 30) in the root, and so at (1018, 530) on the screen.
    UtilitiesTest()
    {
        tree.root().setName("root");
        tree.root().setScreenOrigin(ui::Point(1000, 500));
        outer = container("outer", &tree.root(), 10, 20);
        inner = container("inner", outer, 3, 4);
        leaf = new ui::Component();
        leaf->setName("leaf");
        leaf->setBounds(5, 6, 10, 10);
        inner->add(leaf);
        util::release(leaf);
    }

    // Returns a borrowed pointer: after the release only the parent's reference keeps the new
    // container alive.
    ui::Container* container(const char* name, ui::Container* parent, int x, int y)
    {
        auto* c = new ui::Container();
        c->setName(name);
        c->setLayout(nullptr);
        c->setBounds(x, y, 100, 100);
        parent->add(c);
        util::release(c);
        return c;
    }

    // Owns the three components below through the root, so their pointers must not be used after
    // it.
    test::TreeHarness tree{400, 300};
    ui::Container* outer;
    ui::Container* inner;
    ui::Component* leaf;
};

TEST_F(UtilitiesTest, PointsConvertThroughTheScreen)
{
    // The leaf's corner at (1018, 530) plus the point (1, 2) gives (1019, 532).
    EXPECT_EQ(xy(ui::Utilities::convertPointToScreen(ui::Point(1, 2), *leaf)), std::make_pair(1019.0, 532.0));
    EXPECT_EQ(xy(ui::Utilities::convertPointFromScreen(ui::Point(1019, 532), *leaf)), std::make_pair(1.0, 2.0));
    // Up to outer only two offsets count: 5 + 3 + 1 = 9 and 6 + 4 + 2 = 12.
    EXPECT_EQ(xy(ui::Utilities::convertPoint(*leaf, ui::Point(1, 2), *outer)), std::make_pair(9.0, 12.0));
    EXPECT_EQ(xy(ui::Utilities::convertPoint(*leaf, ui::Point(1.5, 2.0), *leaf)), std::make_pair(1.5, 2.0));
    ui::Component loose;
    // A component outside any panel has no place on the screen; both directions then answer (0,
    // 0), not the point passed in.
    EXPECT_EQ(xy(ui::Utilities::convertPointToScreen(ui::Point(1, 2), loose)), std::make_pair(0.0, 0.0));
    EXPECT_EQ(xy(ui::Utilities::convertPointFromScreen(ui::Point(1, 2), loose)), std::make_pair(0.0, 0.0));
}

TEST_F(UtilitiesTest, PointsWithinOnePanelConvertWithoutTheScreen)
{
    // So far out that a trip through the screen would round the fractions away: within one panel
    // the answer depends only on the components' locations (and no window is asked).
    tree.root().setScreenOrigin(ui::Point(1e17, -1e17));
    // Near 1e17 neighbouring doubles are 16 apart, so 1.5 and 2.25 would be lost there. Added to
    // the offsets (8, 10) alone they stay exact.
    EXPECT_EQ(xy(ui::Utilities::convertPoint(*leaf, ui::Point(1.5, 2.25), *outer)), std::make_pair(9.5, 12.25));
    EXPECT_EQ(xy(ui::Utilities::convertPoint(*outer, ui::Point(9.5, 12.25), *leaf)), std::make_pair(1.5, 2.25));
    EXPECT_EQ(xy(ui::Utilities::convertPoint(*leaf, ui::Point(0, 0), tree.root())), std::make_pair(18.0, 30.0));
}

TEST_F(UtilitiesTest, TreeQueries)
{
    EXPECT_EQ(ui::Utilities::getNativePanel(*leaf), &tree.root());
    EXPECT_EQ(ui::Utilities::getRoot(*leaf), &tree.root());
    EXPECT_EQ(ui::Utilities::getValidateRoot(*leaf), &tree.root());
    auto* absolute = new ui::AbsoluteLayout();
    inner->setLayout(absolute);
    util::release(absolute);
    // The nearest container with the absolute layout becomes the validate root; before, with no
    // layout on inner or outer, the answer was the root.
    EXPECT_EQ(ui::Utilities::getValidateRoot(*leaf), inner);
    ui::Component loose;
    EXPECT_EQ(ui::Utilities::getNativePanel(loose), nullptr);
    // Without a parent a component counts as its own root, yet it has neither a native panel nor a
    // validate root.
    EXPECT_EQ(ui::Utilities::getRoot(loose), &loose);
    EXPECT_EQ(ui::Utilities::getValidateRoot(loose), nullptr);
}

TEST_F(UtilitiesTest, ComponentsAreFoundByTheirDottedPath)
{
    ui::ComponentSearch search(&tree.root());
    struct Case {
        const char* path;
        const ui::Component* expected;
    };
    // A path starts with the root's own name, and each further part names a direct child, so
    // leaving out outer finds nothing. Empty parts between, before or after dots are skipped; a
    // path with no other parts finds nothing.
    const Case cases[] = {
        {"root.outer.inner.leaf", leaf},
        {"root..outer.inner..leaf.", leaf},
        {".root", &tree.root()},
        {"root.outer", outer},
        {"outer.inner.leaf", nullptr},
        {"root.inner.leaf", nullptr},
        {"root.outer.inner.leaf.more", nullptr},
        {"...", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search.findComponent(c.path), c.expected) << (c.path != nullptr ? c.path : "null");
    }
    ui::ComponentSearch none(nullptr);
    EXPECT_EQ(none.findComponent("root"), nullptr);
}

TEST_F(UtilitiesTest, TheFirstOfSiblingsWithTheSameNameWins)
{
    auto* twin = new ui::Component();
    twin->setName("inner");
    // Index 0 puts the twin ahead of the real inner. The search settles on the first match and
    // does not go back to try the second one, which does hold a leaf.
    outer->add(twin, 0u);
    util::release(twin);
    ui::ComponentSearch search(&tree.root());
    EXPECT_EQ(search.findComponent("root.outer.inner"), twin);
    // Through the twin, which is no container, the leaf is not found.
    EXPECT_EQ(search.findComponent("root.outer.inner.leaf"), nullptr);
}

TEST(ComponentSearchTest, TheSearchHoldsItsRoot)
{
    auto* root = new ui::Component();
    root->setName("r");
    {
        ui::ComponentSearch search(root);
        // One reference is the test's, the other the search's. After the release below only the
        // search keeps the root alive, so the last checks must stay inside this block.
        EXPECT_EQ(root->getRefCount(), 2);
        util::release(root);
        EXPECT_EQ(search.findComponent("r"), root);
        EXPECT_EQ(search.getRootComponent(), root);
    }
}

// --- actions and boxed values ---

class Square : public ui::Icon {
public:
    int getHeight() const override { return 4; }
    int getWidth() const override { return 4; }
    void paint(ui::Graphics&, int, int) const override {}
};

TEST(ActionTest, TextsAreCopiedAndEqualValuesChangeNothing)
{
    std::string name = "Reset";
    ui::AbstractAction action(name.c_str());
    // Changing the caller's buffer shows that the action keeps a copy of the text.
    name[0] = 'X';
    EXPECT_STREQ(action.getName(), "Reset");
    const char* stored = action.getName();
    action.setName("Reset");
    // Compares addresses, not text: setting an equal name leaves the stored buffer in place, so a
    // pointer obtained earlier stays valid.
    EXPECT_EQ(action.getName(), stored);
    action.setName(nullptr);
    EXPECT_EQ(action.getName(), nullptr);
    EXPECT_EQ(action.getShortDescription(), nullptr);
    action.setShortDescription("Clears the peaks");
    action.setLongDescription("Clears the peak-hold readings of every channel");
    EXPECT_STREQ(action.getShortDescription(), "Clears the peaks");
    EXPECT_STREQ(action.getLongDescription(), "Clears the peak-hold readings of every channel");
    ui::AbstractAction unnamed(nullptr);
    EXPECT_EQ(unnamed.getName(), nullptr);
}

TEST(ActionTest, KeysStartEmptyAndChangeOnlyTheirOwnSlot)
{
    ui::AbstractAction action;
    EXPECT_EQ(action.getAcceleratorKey(), ui::KeyStroke());
    // An empty key stroke has the key code 255, not 0.
    EXPECT_EQ(action.getAcceleratorKey().getKeyCode(), 255);
    const ui::KeyStroke accelerator(ui::KeyEvent::KEY_R, 'r', ui::EVENT_MODIFIER_META);
    action.setAcceleratorKey(accelerator);
    action.setMnemonicKey(ui::KeyStroke(ui::KeyEvent::KEY_E, 'e'));
    EXPECT_EQ(action.getAcceleratorKey(), accelerator);
    EXPECT_EQ(action.getMnemonicKey(), ui::KeyStroke(ui::KeyEvent::KEY_E, 'e'));
    EXPECT_EQ(action.getActionCommandKey(), ui::KeyStroke());
    EXPECT_TRUE(action.isEnabled());
    action.setEnabled(false);
    EXPECT_FALSE(action.isEnabled());
}

TEST(ActionTest, TheIconIsRetainedWhileHeld)
{
    auto* first = new Square();
    auto* second = new Square();
    {
        ui::AbstractAction action("Reset", first);
        EXPECT_EQ(first->getRefCount(), 2);
        // Setting the icon already held must leave the count balanced, neither gaining a reference
        // nor dropping the last one.
        action.setSmallIcon(first);
        EXPECT_EQ(first->getRefCount(), 2);
        action.setSmallIcon(second);
        EXPECT_EQ(first->getRefCount(), 1);
        EXPECT_EQ(second->getRefCount(), 2);
        EXPECT_EQ(action.getSmallIcon(), second);
    }
    // The action gave up its reference when the block ended; the one left is the test's own,
    // released below.
    EXPECT_EQ(second->getRefCount(), 1);
    util::release(first);
    util::release(second);
}

TEST(BoxedValueTest, IntegersAndStringsShowTheirText)
{
    // The smallest value is written as a subtraction because 2147483648 does not fit an int, and
    // the minus sign is applied only after the literal is read.
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{-7, "-7"}, {0, "0"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
    for (const auto& c : cases) {
        ui::Integer boxed(c.value);
        EXPECT_EQ(boxed.intValue(), c.value);
        EXPECT_STREQ(boxed.toString(), c.text);
    }
    std::string text = "K-14";
    ui::String boxed(text.c_str());
    text[0] = 'X';
    EXPECT_STREQ(boxed.toString(), "K-14");
    // A null text is an empty one.
    EXPECT_STREQ(ui::String(nullptr).toString(), "");
    EXPECT_EQ(xy(ui::PointerInfo(ui::Point(3, 4)).getLocation()), std::make_pair(3.0, 4.0));
}

// --- the global ---

class CountingRepaints : public ui::RepaintManager {
public:
    explicit CountingRepaints(bool* deleted) : m_deleted(deleted) {}
    // Reports the deletion through a flag, so the test never touches the dead object. The flag
    // must outlive the manager, which is why both flags are declared outside the global's block.
    ~CountingRepaints() override { *m_deleted = true; }
    void addDirtyRegion(ui::Component&, int, int, int, int) override {}
    void addInvalidComponent(ui::Component&) override {}

private:
    bool* m_deleted;
};

TEST(GlobalTest, AGlobalHoldsItsOwnServicesAndThePanelsUntilTheyAreSet)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    {
        ui::Global global;
        EXPECT_NE(global.getEventDispatcher(), nullptr);
        EXPECT_NE(global.getEventDispatcher()->getKeyboardFocusManager(), nullptr);
        EXPECT_NE(global.getTransitionManager(), nullptr);
        EXPECT_EQ(global.getMenuRouter(), nullptr);
        EXPECT_EQ(global.getToolTipRegistry(), nullptr);
        EXPECT_EQ(global.getRepaintManager(), nullptr);
        auto* menus = new ui::MenuSelectionManager();
        auto* toolTips = new ui::ToolTipManager();
        global.setMenuRouter(menus);
        global.setToolTipRegistry(toolTips);
        EXPECT_EQ(global.getMenuRouter(), menus);
        EXPECT_EQ(global.getToolTipRegistry(), toolTips);
        auto* first = new CountingRepaints(&firstDeleted);
        global.setRepaintManager(first);
        EXPECT_EQ(global.getRepaintManager(), first);
        // Setting the same manager again must not delete it, or the global would be left with a
        // dangling pointer.
        global.setRepaintManager(first);
        EXPECT_FALSE(firstDeleted);
        // The global owns the manager it is given: the old one is deleted on replacement, the new
        // one when the global ends.
        global.setRepaintManager(new CountingRepaints(&secondDeleted));
        EXPECT_TRUE(firstDeleted);
    }
    EXPECT_TRUE(secondDeleted);
}

TEST(GlobalTest, TheTestTreesGlobalHoldsEveryService)
{
    test::TestGlobal global;
    EXPECT_NE(global.getEventDispatcher(), nullptr);
    EXPECT_NE(global.getMenuSelectionManager(), nullptr);
    EXPECT_NE(global.getToolTipManager(), nullptr);
    EXPECT_NE(global.getTransitionManager(), nullptr);
}

TEST(GlobalTest, AGlobalGoesWhileItsComponentsLive)
{
    util::AutoRef holder;
    auto* c = new ui::Component();
    // The holder takes its own reference before the test drops the first, which leaves a count of
    // one that outlasts the global.
    holder.setPointer(c);
    util::release(c);
    c->setFocusable(true);
    {
        test::TestGlobal global;
        global.getToolTipManager()->registerComponent(*c);
        global.getEventDispatcher()->getKeyboardFocusManager()->setFocusOwner(c);
        // An empty path selects no menu but still puts the call through the menu manager.
        const ui::MenuElementPath none;
        global.getMenuSelectionManager()->setSelectedPath(none);
    }
    // The services let go of the component.
    EXPECT_EQ(c->getMouseListenerCount(), 0u);
    // The one reference is the holder's; a service that had kept the component as focus owner or
    // tool tip target would show up as a second.
    EXPECT_EQ(c->getRefCount(), 1);
}

} // namespace
