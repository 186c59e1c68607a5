#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/Global.h"
#include "ui/core/MouseAdapter.h"
#include "ui/core/MouseEvent.h"
#include "ui/widgets/menus/MenuElement.h"
#include "ui/widgets/menus/MenuSelectionManager.h"
#include "util/AutoRef.h"

namespace {

using Log = std::vector<std::string>;

// A menu item stand-in: hands its mouse events to the panel's manager, like a menu item, and
// logs selection changes and the mouse events the manager hands back.
class FakeItem : public ui::Component, public ui::MenuElement {
public:
    FakeItem(const char* name, Log& log) : m_log(log) { setName(name); }

    const ui::Component* getComponent() const override { return this; }
    ui::Component* getComponent() override { return this; }
    ui::MenuElement* getSubElement(uint32_t) override { return nullptr; }
    uint32_t getSubElementCount() override { return 0; }
    void menuSelectionChanged(bool included) override
    {
        m_log.push_back(std::string(getName()) + (included ? " in" : " out"));
    }
    void processKeyEvent(ui::KeyEvent&, ui::MenuElementPath&, ui::MenuSelectionManager&) override {}
    // The manager's way back to the item. Consuming the event here is what makes the dispatcher
    // answer true for a press on an item.
    void processMouseEvent(ui::MouseEvent& event, ui::MenuElementPath&, ui::MenuSelectionManager&) override
    {
        m_log.push_back(std::string(getName()) + " mouse " + std::to_string(event.getId()));
        event.consume();
    }

protected:
    // The way in from the component tree. It has the same name as the three-argument handler but
    // belongs to the component side, and it sends the event on to the manager instead of logging
    // it, so one event gives one log entry.
    void processMouseEvent(ui::MouseEvent& event) override
    {
        if (const ui::Global* global = getGlobal()) {
            // The cast is to a reference, so a router that is not a MenuSelectionManager throws
            // std::bad_cast instead of losing the event silently.
            dynamic_cast<ui::MenuSelectionManager&>(*global->getMenuRouter()).processMouseEvent(event);
        }
    }
    void processMouseMotionEvent(ui::MouseEvent& event) override { processMouseEvent(event); }

private:
    Log& m_log;
};

// A popup stand-in: its children are its sub-elements.
class FakePopup : public ui::Container, public ui::MenuElement {
public:
    FakePopup(const char* name, Log& log) : m_log(log)
    {
        setName(name);
        setLayout(nullptr);
    }

    const ui::Component* getComponent() const override { return this; }
    ui::Component* getComponent() override { return this; }
    ui::MenuElement* getSubElement(uint32_t index) override
    {
        // The index is checked before the child is fetched, and a child that is no menu element
        // gives null through the pointer cast. The call is qualified because the getComponent
        // overrides above hide the base class's overload that takes an index.
        return index < getComponentCount() ? dynamic_cast<ui::MenuElement*>(ui::Container::getComponent(index))
                                           : nullptr;
    }
    uint32_t getSubElementCount() override { return getComponentCount(); }
    void menuSelectionChanged(bool included) override
    {
        m_log.push_back(std::string(getName()) + (included ? " in" : " out"));
        // Runs after the log entry and only on leaving. The check is needed because calling an
        // empty std::function throws.
        if (!included && onClose) {
            onClose();
        }
    }
    void processKeyEvent(ui::KeyEvent&, ui::MenuElementPath&, ui::MenuSelectionManager&) override {}
    void processMouseEvent(ui::MouseEvent&, ui::MenuElementPath&, ui::MenuSelectionManager&) override {}

    // Lets a test call back into the manager in the middle of a path change.
    std::function<void()> onClose;

private:
    Log& m_log;
};

class ChangeCounter : public ui::ChangeListener {
public:
    void stateChanged(ui::ChangeEvent&) override { ++count; }
    int count = 0;
};

// A popup at (100, 50), 120 x 70 with a border of 5, holding items A (5, 5) and B (5, 35),
// each 110 x 30, inside a tree whose root lies at (1000, 500) on the screen.
struct MenuTest : testing::Test {
    // The fixture keeps the creation reference of each component next to the tree's own, so the
    // raw pointers stay valid when a test takes a component out of the tree. The destructor gives
    // these references up.
    MenuTest()
    {
        // The root is away from the screen's origin, so a point converted to the screen but not
        // back again would miss the items by 1000 and 500.
        tree.root().setScreenOrigin(ui::Point(1000, 500));
        popup = new FakePopup("popup", log);
        popup->setBounds(100, 50, 120, 70);
        a = new FakeItem("A", log);
        a->setBounds(5, 5, 110, 30);
        b = new FakeItem("B", log);
        b->setBounds(5, 35, 110, 30);
        popup->add(a);
        popup->add(b);
        tree.add(popup);
        other = new ui::Component();
        other->setName("other");
        other->setBounds(0, 0, 50, 50);
        other->setFocusable(true);
        tree.add(other);
        manager().addChangeListener(&changes);
    }

    ~MenuTest() override
    {
        util::release(a);
        util::release(b);
        util::release(popup);
        util::release(other);
    }

    ui::MenuSelectionManager& manager() { return *tree.global().getMenuSelectionManager(); }

    test::TreeHarness tree{400, 300};
    Log log;
    ChangeCounter changes;
    FakePopup* popup;
    FakeItem* a;
    FakeItem* b;
    ui::Component* other;
};

// The popup is common to the first two paths and so hears nothing at the second call: A leaves, B
// enters. Clearing then unwinds from B to the popup. The three calls give three change events.
TEST_F(MenuTest, ElementsLeaveInnermostFirstAndEnterOutermostFirst)
{
    manager().setSelectedPath({popup, a});
    manager().setSelectedPath({popup, b});
    manager().clearSelectedPath();
    EXPECT_EQ(log, (Log{"popup in", "A in", "A out", "B in", "B out", "popup out"}));
    EXPECT_EQ(changes.count, 3);
}

// The last call passes the manager's own path back to it, so setting must also work when the
// argument comes from the manager itself. Listeners count calls, not differences: three calls,
// three events.
TEST_F(MenuTest, SettingTheSamePathTwiceTellsNoElementButEveryListener)
{
    manager().setSelectedPath({popup, a});
    log.clear();
    manager().setSelectedPath({popup, a});
    manager().setSelectedPath(manager().getSelectedPath());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(changes.count, 3);
}

// The popup's callback clears the path while the outer call is still telling elements that they
// leave. The nested call must neither recurse without end nor let the outer one restore an old
// path.
TEST_F(MenuTest, AnElementThatClearsThePathWhileLeavingEndsWithAnEmptyPath)
{
    popup->onClose = [&]() { manager().clearSelectedPath(); };
    manager().setSelectedPath({popup, a});
    manager().setSelectedPath({});
    EXPECT_TRUE(manager().getSelectedPath().empty());
}

// B is not on the path but counts as part of the menu because it lies in the popup that is. Before
// anything is selected, the popup itself does not count.
TEST_F(MenuTest, PartOfTheCurrentMenu)
{
    EXPECT_FALSE(manager().isComponentPartOfCurrentMenu(*popup));
    manager().setSelectedPath({popup});
    EXPECT_TRUE(manager().isComponentPartOfCurrentMenu(*popup));
    EXPECT_TRUE(manager().isComponentPartOfCurrentMenu(*b));
    EXPECT_FALSE(manager().isComponentPartOfCurrentMenu(*other));
}

// In the root's coordinates A covers x 105 to 214 and y 55 to 84, and B starts at y 85. So (214,
// 84) is A's last pixel, (110, 85) is in B's first row, and (102, 52) is in the popup's border.
// The point (10, 10) lies over a component outside the menu.
TEST_F(MenuTest, ComponentForPointFindsTheItemUnderThePoint)
{
    struct Case {
        int x, y;
        const char* expected;
    };
    // Points in the root's coordinates; the popup's border (5) holds no item.
    const Case cases[] = {{110, 60, "A"}, {214, 84, "A"}, {110, 85, "B"}, {102, 52, nullptr}, {10, 10, nullptr}};
    // The popup is visible in the tree but not on the path, so its items are not found yet.
    EXPECT_EQ(manager().componentForPoint(tree.root(), ui::Point(110, 60)), nullptr);
    manager().setSelectedPath({popup});
    for (const Case& c : cases) {
        const ui::Component* found = manager().componentForPoint(tree.root(), ui::Point(c.x, c.y));
        EXPECT_STREQ(found != nullptr ? found->getName() : nullptr, c.expected) << c.x << "," << c.y;
    }
    // From another component, the point is in that component's coordinates.
    EXPECT_EQ(manager().componentForPoint(*other, ui::Point(110, 86)), b);
}

TEST_F(MenuTest, AnElementWhoseComponentDiesLeavesThePathWithTheElementsInsideIt)
{
    manager().setSelectedPath({popup, a});
    popup->remove(a);
    tree.root().hide();
    // Cleared after the removal and the hiding, so what these log does not count. The check is
    // that A's release tells no element.
    log.clear();
    util::release(a);
    // The destructor releases this pointer too, so it must not still name the item released here.
    a = nullptr;
    EXPECT_EQ(manager().getSelectedPath(), (ui::MenuElementPath{popup}));
    EXPECT_TRUE(log.empty());
    tree.root().show();
}

// No path is selected here: the event's own component decides who gets it. The component outside
// the menu is no menu element, so its press leaves no entry. The 24 in the log is the id of the
// pressed type.
TEST_F(MenuTest, MouseEventsGoToTheElementThatIsTheirComponent)
{
    ui::MouseEvent onItem(a, ui::MOUSE_EVENT_TYPE_PRESSED, 0.0, 0, 1, 1, 1, false);
    manager().processMouseEvent(onItem);
    ui::MouseEvent elsewhere(other, ui::MOUSE_EVENT_TYPE_PRESSED, 0.0, 0, 1, 1, 1, false);
    manager().processMouseEvent(elsewhere);
    EXPECT_EQ(log, (Log{"A mouse 24"}));
}

// --- with the dispatcher ---

// Logs the presses that reach a component.
class PressLog : public ui::MouseAdapter {
public:
    explicit PressLog(Log& log) : m_log(log) {}
    void mousePressed(ui::MouseEvent& e) override { m_log.push_back(std::string(e.getComponent()->getName()) + " pressed"); }
    void mouseDragged(ui::MouseEvent&) {}

private:
    Log& m_log;
};

// The first press is answered as consumed and leaves neither a grab nor a focus owner, although
// the component under it is focusable. The same press is then sent again with the menu closed and
// comes through unconsumed.
TEST_F(MenuTest, APressOutsideAnOpenMenuOnlyClosesIt)
{
    ui::EventDispatcher& dispatcher = *tree.global().getEventDispatcher();
    PressLog presses(log);
    other->addMouseListener(&presses);
    manager().setSelectedPath({popup, a});
    log.clear();
    EXPECT_TRUE(dispatcher.dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_PRESSED, 0.0,
        ui::EVENT_MODIFIER_BUTTON1, ui::Point(10, 10), 1));
    EXPECT_EQ(log, (Log{"A out", "popup out"}));
    EXPECT_EQ(dispatcher.getGrabComponent(), nullptr);
    EXPECT_EQ(tree.global().focus().getFocusOwner(), nullptr);
    // Closed, the next press reaches the component and focuses it.
    EXPECT_FALSE(dispatcher.dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_PRESSED, 0.0,
        ui::EVENT_MODIFIER_BUTTON1, ui::Point(10, 10), 1));
    EXPECT_EQ(log.back(), "other pressed");
    EXPECT_EQ(tree.global().focus().getFocusOwner(), other);
}

TEST_F(MenuTest, WhileAMenuIsOpenTheItemUnderThePointerGetsTheMouseDespiteTheGrab)
{
    ui::EventDispatcher& dispatcher = *tree.global().getEventDispatcher();
    // Gives the focus to a component outside the menu, so the check after the press can show that
    // it stayed there.
    other->requestFocusInWindow();
    manager().setSelectedPath({popup});
    log.clear();
    // A press on an item goes to it without touching the focus.
    EXPECT_TRUE(dispatcher.dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_PRESSED, 0.0,
        ui::EVENT_MODIFIER_BUTTON1, ui::Point(110, 60), 1));
    EXPECT_EQ(dispatcher.getGrabComponent(), a);
    EXPECT_EQ(tree.global().focus().getFocusOwner(), other);
    // Dragged onto B, the event goes to B, not to the grabbing A.
    dispatcher.dispatchMouseMotionEvent(tree.root(), ui::MOUSE_EVENT_TYPE_DRAGGED, 0.0, ui::EVENT_MODIFIER_BUTTON1,
        ui::Point(110, 90), 1);
    // The press gives A two entries, the second being the press itself. The drag to (110, 90),
    // which is (5, 5) inside B, gives A one more entry and then B two, the last being the drag. A
    // has the grab all the while.
    EXPECT_EQ(log, (Log{"A mouse 21", "A mouse 24", "A mouse 22", "B mouse 21", "B mouse 20"}));
}

} // namespace
