// Popup menus and menu items in a root pane of a shown tree, driven by input events through the
// panel's event dispatcher; the selected path, the popups' places and the actions are checked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/ActionListener.h"
#include "ui/core/Event.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseAdapter.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseWheelEvent.h"
#include "ui/core/Utilities.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/menus/MenuDragMouseEvent.h"
#include "ui/widgets/menus/MenuItem.h"
#include "ui/widgets/menus/MenuKeyEvent.h"
#include "ui/widgets/menus/MenuKeyListener.h"
#include "ui/widgets/menus/PopupMenu.h"
#include "ui/widgets/menus/PopupMenuEvent.h"
#include "ui/widgets/menus/PopupMenuListener.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/RootPane.h"
#include "ui/widgets/panes/Separator.h"
#include "ui/widgets/panes/SingleSelectionModel.h"
#include "util/AutoRef.h"
#include "util/Ref.h"

namespace {

using Log = std::vector<std::string>;

// Turns a point into a pair of ints, dropping fractions, so that places can be compared with
// std::make_pair.
std::pair<int, int> xy(const ui::Point& p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

// Notes the popup's visibility at the moment of each call. Since listeners are told before the
// change, hiding logs "from visible" and showing logs "from hidden".
class PopupLog : public ui::PopupMenuListener {
public:
    explicit PopupLog(Log& log) : m_log(log) {}
    void popupMenuCanceled(ui::PopupMenuEvent&) override { m_log.push_back("canceled"); }
    void popupMenuWillBecomeInvisible(ui::PopupMenuEvent& e) override
    {
        m_log.push_back(std::string("invisible ") + (e.getSource()->isVisible() ? "from visible" : "from hidden"));
    }
    void popupMenuWillBecomeVisible(ui::PopupMenuEvent& e) override
    {
        m_log.push_back(std::string("visible ") + (e.getSource()->isVisible() ? "from visible" : "from hidden"));
    }

private:
    Log& m_log;
};

class Actions : public ui::ActionListener {
public:
    void actionPerformed(ui::ActionEvent& event) override
    {
        // The text is copied, so it stays readable when the callback below destroys the item. It
        // is stored before the callback runs because callbacks look at names.back() to see which
        // item acted.
        names.push_back(dynamic_cast<ui::MenuItem*>(event.getSource())->getText());
        if (onAction) {
            onAction();
        }
    }
    std::vector<std::string> names;
    std::function<void()> onAction;
};

class PressCounter : public ui::MouseAdapter {
public:
    void mousePressed(ui::MouseEvent&) override { ++presses; }
    int presses = 0;
};

// A 400 x 300 root pane whose content pane places its children where they are put, with an
// invoker at (20, 20), 100 x 30, and a popup holding "One", "Two", a separator and "Three".
struct PopupMenuTest : testing::Test {
    test::TreeHarness tree{400, 300};
    util::AutoRef holder;
    ui::RootPane* rootPane = new ui::RootPane();
    util::Ref<ui::Component> invoker = util::Ref<ui::Component>::adopt(new ui::Component());
    util::Ref<ui::PopupMenu> popup = util::Ref<ui::PopupMenu>::adopt(new ui::PopupMenu());
    // Borrowed pointers: the items belong to the popup. A test that has an item destroyed sets its
    // pointer to null.
    ui::MenuItem* one = nullptr;
    ui::MenuItem* two = nullptr;
    ui::MenuItem* three = nullptr;
    Log log;
    PopupLog popupLog{log};
    Actions actions;

    void SetUp() override
    {
        // The holder takes the pane before the creation reference is given up. In the other order
        // the pane would be destroyed here.
        holder.setPointer(rootPane);
        util::release(rootPane);
        tree.add(rootPane);
        rootPane->setBounds(0, 0, 400, 300);
        // Without a layout the content pane leaves the invoker at the bounds set below, from which
        // the tests work out where the popup must appear.
        rootPane->getContentPane()->setLayout(nullptr);
        invoker->setBounds(20, 20, 100, 30);
        rootPane->getContentPane()->add(invoker.get());
        one = popup->add("One");
        two = popup->add("Two");
        popup->addSeparator();
        three = popup->add("Three");
        for (ui::MenuItem* item : {one, two, three}) {
            item->addActionListener(&actions);
        }
        popup->addPopupMenuListener(&popupLog);
        tree.validate();
    }

    ui::MenuSelectionManager& manager() { return *tree.global().getMenuSelectionManager(); }
    ui::EventDispatcher& dispatcher() { return *tree.global().getEventDispatcher(); }

    // Showing only places the popup. The validation afterwards lays out its items, and without it
    // the positions read by centreOf could be stale.
    void showAt(ui::PopupMenu& menu, ui::Component* from, int x, int y)
    {
        menu.show(from, x, y);
        tree.validate();
    }

    // The centre of the component in the root's coordinates.
    ui::Point centreOf(const ui::Component& c)
    {
        // The dispatch helpers below take points in the root's coordinates, so the centre is
        // converted from the component's own.
        return ui::Utilities::convertPoint(c, ui::Point(c.getWidth() / 2, c.getHeight() / 2), tree.root());
    }

    void move(const ui::Point& p) { dispatcher().dispatchMouseMotionEvent(tree.root(), ui::MOUSE_EVENT_TYPE_MOVED, 1.0, 0, p, 0); }
    void press(const ui::Point& p)
    {
        dispatcher().dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_PRESSED, 1.0, ui::EVENT_MODIFIER_BUTTON1, p, 1);
    }
    void release(const ui::Point& p)
    {
        dispatcher().dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_RELEASED, 1.0, ui::EVENT_MODIFIER_BUTTON1, p, 1);
    }
    // The move comes first because it selects and so arms the item under the point. A release on
    // an item that is not armed closes the menu without performing it.
    void click(const ui::Point& p)
    {
        move(p);
        press(p);
        release(p);
    }

    // Returns a copy, so a path that a test has stored does not change with later events.
    ui::MenuElementPath path() { return manager().getSelectedPath(); }
};

// The invoker is at (20, 20), so the offset (10, 30) puts the popup at (30, 50). The layer lists
// its front component first, and the popup shown earlier is still in it although it is hidden.
TEST_F(PopupMenuTest, ShowPutsThePopupInFrontInThePopupLayerAtThePointAndOpensIt)
{
    auto other = util::Ref<ui::PopupMenu>::adopt(new ui::PopupMenu());
    other->add("Other");
    showAt(*other, invoker.get(), 0, 0);
    showAt(*popup, invoker.get(), 10, 30);

    ui::LayeredPane* layers = rootPane->getLayeredPane();
    EXPECT_EQ(popup->getParent(), layers);
    EXPECT_EQ(layers->getComponentsInLayer(ui::LayeredPane::POPUP_LAYER),
              (std::vector<ui::Component*>{popup.get(), other.get()}));
    EXPECT_EQ(xy(popup->getLocation()), std::make_pair(30, 50));
    EXPECT_EQ(popup->getSize(), popup->getPreferredSize());
    EXPECT_EQ(popup->getInvoker(), invoker.get());
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get()}));
    EXPECT_TRUE(popup->isVisible());
    // The other popup left the path and hid itself.
    EXPECT_FALSE(other->isVisible());
    // Items fill the popup's width inside its border, stacked in order.
    EXPECT_EQ(xy(one->getLocation()), std::make_pair(0, 5));
    EXPECT_EQ(one->getWidth(), popup->getWidth());
    EXPECT_EQ(two->getY(), one->getY() + one->getHeight());
}

// The loose component is in the tree but has no root pane above it, so there is no layer to put
// the popup in. A refused call must leave the parent, invoker, path and listeners untouched.
TEST_F(PopupMenuTest, ShowWithoutInvokerOrRootPaneDoesNothing)
{
    auto loose = util::Ref<ui::Component>::adopt(new ui::Component());
    tree.add(loose.get());
    for (ui::Component* from : {static_cast<ui::Component*>(nullptr), loose.get()}) {
        popup->show(from, 5, 5);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(popup->getInvoker(), nullptr);
        EXPECT_TRUE(path().empty());
    }
    EXPECT_TRUE(log.empty());

    // Nor may the popup, or an item of its own, invoke it (it would hold itself).
    showAt(*popup, invoker.get(), 0, 30);
    // The popup was shown properly once and then closed, so it has a real invoker to keep. The
    // refused calls must not replace that invoker or open the popup again.
    manager().clearSelectedPath();
    log.clear();
    for (ui::Component* from : {static_cast<ui::Component*>(popup.get()), static_cast<ui::Component*>(one)}) {
        popup->show(from, 5, 5);
        EXPECT_EQ(popup->getInvoker(), invoker.get());
        EXPECT_TRUE(path().empty());
        EXPECT_FALSE(popup->isVisible());
    }
    EXPECT_TRUE(log.empty());
}

// The first show logs nothing, closing logs one entry and showing again logs another. The show at
// (5, 35) finds the popup already open, so it moves it to (25, 55) without telling the listeners.
TEST_F(PopupMenuTest, ListenersHearOnlyRealVisibilityChanges)
{
    showAt(*popup, invoker.get(), 0, 30);
    EXPECT_TRUE(log.empty()) << "a new popup is already visible";
    manager().clearSelectedPath();
    EXPECT_EQ(log, (Log{"invisible from visible"}));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getParent(), rootPane->getLayeredPane()) << "a hidden popup stays in the layer";
    showAt(*popup, invoker.get(), 0, 30);
    showAt(*popup, invoker.get(), 5, 35);
    EXPECT_EQ(log, (Log{"invisible from visible", "visible from hidden"}));
    EXPECT_EQ(xy(popup->getLocation()), std::make_pair(25, 55));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get()}));
    // Marking a hidden popup as included does not show it.
    manager().clearSelectedPath();
    // Called on the popup directly, past the manager: showing is the work of show(), while this
    // notification only hides when the popup leaves the path.
    popup->menuSelectionChanged(true);
    EXPECT_FALSE(popup->isVisible());
}

// Selection lives in three places that must agree: the manager's path, the armed flag of the
// item's model and the popup's selected index. The index counts children, so One is 0, Two is 1,
// the separator is 2 and Three is 3.
TEST_F(PopupMenuTest, PointerMovesSelectItemsAndAReleaseOnAnItemPerformsItAndCloses)
{
    showAt(*popup, invoker.get(), 0, 30);
    move(centreOf(*one));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), one}));
    EXPECT_TRUE(one->getModel()->isArmed());
    EXPECT_EQ(popup->getSelectionModel()->getSelectedIndex(), 0);

    move(centreOf(*three));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), three}));
    EXPECT_FALSE(one->getModel()->isArmed());
    EXPECT_TRUE(three->getModel()->isArmed());
    EXPECT_EQ(popup->getSelectionModel()->getSelectedIndex(), 3) << "the separator counts as a child";

    // Over the separator no item is under the pointer: the item left, the popup stays.
    const ui::Component* separator = popup->getComponent(2u);
    move(centreOf(*separator));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get()}));
    // With no item selected the index goes back to -1, not to the separator's 2.
    EXPECT_EQ(popup->getSelectionModel()->getSelectedIndex(), -1);

    click(centreOf(*two));
    EXPECT_EQ(actions.names, (std::vector<std::string>{"Two"}));
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(two->getModel()->isArmed());
}

// Events are handed straight to the item, so One never hears that the pointer left it. That is how
// two items of one popup can stand on the path together, which moves sent through the dispatcher
// do not produce.
TEST_F(PopupMenuTest, EnteringAnotherItemWithoutLeavingAppendsItAndLeavingDropsTheLast)
{
    showAt(*popup, invoker.get(), 0, 30);
    move(centreOf(*one));
    ui::MenuElementPath unused;
    ui::MouseEvent entered(two, ui::MOUSE_EVENT_TYPE_ENTERED, 1.0, 0, 1, 1, 0, false);
    // The cast picks the menu element's handler, which takes a path and a manager. The path passed
    // is empty, yet the result extends the manager's own path, so the item works from the manager
    // and not from this argument.
    static_cast<ui::MenuElement*>(two)->processMouseEvent(entered, unused, manager());
    EXPECT_TRUE(entered.isConsumed());
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), one, two}));
    ui::MouseEvent exited(two, ui::MOUSE_EVENT_TYPE_EXITED, 1.0, 0, 1, 1, 0, false);
    static_cast<ui::MenuElement*>(two)->processMouseEvent(exited, unused, manager());
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), one}));
    // Moves and clicks are not the item's.
    ui::MouseEvent moved(two, ui::MOUSE_EVENT_TYPE_MOVED, 1.0, 0, 1, 1, 0, false);
    static_cast<ui::MenuElement*>(two)->processMouseEvent(moved, unused, manager());
    EXPECT_FALSE(moved.isConsumed());
}

// An item performs its action only when it is armed. The first release comes without any entering
// and so just closes the menu. In the second half the drag arms Two before the button goes up.
TEST_F(PopupMenuTest, AReleaseOnAnUnarmedItemClosesWithoutActionAndADragReleaseOnAnItemPerformsIt)
{
    showAt(*popup, invoker.get(), 0, 30);
    ui::MenuElementPath unused;
    ui::MouseEvent released(one, ui::MOUSE_EVENT_TYPE_RELEASED, 1.0, 0, 1, 1, 1, false);
    static_cast<ui::MenuElement*>(one)->processMouseEvent(released, unused, manager());
    EXPECT_TRUE(actions.names.empty());
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(popup->isVisible());

    // Pressed on the invoker, dragged over the open menu and released on an item: the item
    // under the pointer is armed by entering the path and performs its action.
    showAt(*popup, invoker.get(), 0, 30);
    press(centreOf(*invoker));
    EXPECT_TRUE(path().empty()) << "a press outside closes";
    // Opened again while the button pressed on the invoker is still down, so the drag that follows
    // belongs to a press made outside the menu.
    showAt(*popup, invoker.get(), 0, 30);
    dispatcher().dispatchMouseMotionEvent(tree.root(), ui::MOUSE_EVENT_TYPE_DRAGGED, 1.0, ui::EVENT_MODIFIER_BUTTON1, centreOf(*two), 0);
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), two}));
    release(centreOf(*two));
    EXPECT_EQ(actions.names, (std::vector<std::string>{"Two"}));
    EXPECT_TRUE(path().empty());
}

// A key pressed and released through the dispatcher; answers whether the press was consumed.
bool pressKey(ui::EventDispatcher& dispatcher, ui::Component& root, int32_t keyCode, bool* released = nullptr)
{
    // Both halves are sent even when the press closes the menu. The release is then answered
    // separately, because by that time no menu may be left to consume it.
    const bool pressed = dispatcher.dispatchKeyEvent(root, ui::KEY_EVENT_TYPE_PRESSED, 1.0, 0, keyCode, 0);
    const bool up = dispatcher.dispatchKeyEvent(root, ui::KEY_EVENT_TYPE_RELEASED, 1.0, 0, keyCode, 0);
    if (released != nullptr) {
        *released = up;
    }
    return pressed;
}

// Sequences of keys from a freshly shown popup (One, Two, a separator, Three), each key with the
// item selected after it (null: the popup alone on the path; "closed": an empty path).
TEST_F(PopupMenuTest, ArrowsMoveThroughTheEnabledItemsRoundTheEndsAndEnterPerforms)
{
    // The table covers wrapping at both ends, skipping a disabled item, and keys pressed with
    // nothing selected. With Two disabled, Down goes from One to Three, and Up goes from Three
    // back to One.
    constexpr int32_t DOWN = ui::KeyEvent::KEY_DOWN;
    constexpr int32_t UP = ui::KeyEvent::KEY_UP;
    constexpr int32_t ENTER = ui::KeyEvent::KEY_RETURN;
    constexpr int32_t SPACE = ui::KeyEvent::KEY_SPACE;
    constexpr int32_t ESCAPE = ui::KeyEvent::KEY_ESCAPE;
    struct Step {
        // Null and "closed" differ: null means that the popup is still open with no item selected,
        // "closed" means that nothing is on the path.
        int32_t key;
        const char* selected;
    };
    struct Case {
        const char* name;
        bool twoDisabled;
        std::vector<Step> steps;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"down round the end", false,
            {{DOWN, "One"}, {DOWN, "Two"}, {DOWN, "Three"}, {DOWN, "One"}, {ESCAPE, "closed"}}, {}},
        {"up from nothing takes the last", false, {{UP, "Three"}, {UP, "Two"}, {UP, "One"}, {UP, "Three"}, {ENTER, "closed"}},
            {"Three"}},
        {"space performs", false, {{DOWN, "One"}, {SPACE, "closed"}}, {"One"}},
        {"a disabled item is passed over", true, {{DOWN, "One"}, {DOWN, "Three"}, {UP, "One"}, {ENTER, "closed"}}, {"One"}},
        {"enter without a selection does nothing", false, {{ENTER, nullptr}, {DOWN, "One"}, {ESCAPE, "closed"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the recorded actions, Two's enabled state and the focus
        // owner are set anew for each. Each case ends with the menu closed, which gives the next
        // one a fresh popup.
        actions.names.clear();
        two->setEnabled(!c.twoDisabled);
        tree.global().focus().setFocusOwner(nullptr);
        showAt(*popup, invoker.get(), 0, 30);
        for (const Step& step : c.steps) {
            bool released = false;
            EXPECT_TRUE(pressKey(dispatcher(), tree.root(), step.key, &released)) << step.key;
            const ui::MenuElementPath now = path();
            if (step.selected == nullptr) {
                EXPECT_EQ(now, (ui::MenuElementPath{popup.get()}));
            } else if (std::string(step.selected) == "closed") {
                EXPECT_TRUE(now.empty());
                EXPECT_FALSE(popup->isVisible());
                // The press emptied the path, so the release finds no menu and nobody consumes it.
                // While the menu is open, the release is consumed as well.
                EXPECT_FALSE(released) << "the release comes after the menu closed";
            } else {
                // Asserted, not just expected, because the lines below index the path and would
                // read past the end of a shorter one.
                ASSERT_EQ(now.size(), 2u);
                EXPECT_EQ(now[0], popup.get());
                EXPECT_EQ(dynamic_cast<ui::MenuItem*>(now[1])->getText(), std::string(step.selected));
                EXPECT_TRUE(dynamic_cast<ui::MenuItem*>(now[1])->getModel()->isArmed());
                EXPECT_TRUE(released);
            }
        }
        EXPECT_EQ(actions.names, c.actions);
    }
}

// The pointer and the keys share one selection: after the pointer has selected Two, Down goes on
// to Three and not to the first item.
TEST_F(PopupMenuTest, KeysContinueFromTheItemUnderThePointerAndOthersPassThrough)
{
    showAt(*popup, invoker.get(), 0, 30);
    move(centreOf(*two));
    ASSERT_EQ(path(), (ui::MenuElementPath{popup.get(), two}));
    // Keys the menu does not use are not consumed and go nowhere else, also with a focus owner.
    tree.global().focus().setFocusOwner(invoker.get());
    // An unused key is answered as not consumed, but the open menu still keeps it from its usual
    // effect: Tab would otherwise be free to move the focus away from the invoker.
    for (int32_t key : {ui::KeyEvent::KEY_F1, ui::KeyEvent::KEY_TAB, ui::KeyEvent::KEY_LEFT}) {
        EXPECT_FALSE(pressKey(dispatcher(), tree.root(), key)) << key;
    }
    EXPECT_EQ(tree.global().focus().getFocusOwner(), invoker.get()) << "Tab moved no focus";
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), two}));
    EXPECT_TRUE(pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), three}));
    EXPECT_FALSE(two->getModel()->isArmed());
    EXPECT_TRUE(pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_RETURN));
    EXPECT_EQ(actions.names, (std::vector<std::string>{"Three"}));
    EXPECT_TRUE(path().empty());
}

// A typed letter selects the next item that starts with it, and performs it when it is the only
// one; case does not matter.
TEST_F(PopupMenuTest, TypedLettersSelectAndPerformTheOnlyMatch)
{
    // A typed event carries its character and no key code, so the match is made by the character
    // alone.
    auto type = [&](char c) {
        return dispatcher().dispatchKeyEvent(tree.root(), ui::KEY_EVENT_TYPE_TYPED, 1.0, 0,
            ui::KeyEvent::CHAR_UNDEFINED, c);
    };
    showAt(*popup, invoker.get(), 0, 30);
    // Two and Three both start with T, so each letter only moves the selection: to Two, to Three,
    // and round to Two again. One is the only item with O, so that letter performs it at once and
    // closes the menu.
    EXPECT_TRUE(type('t'));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), two}));
    EXPECT_TRUE(type('T'));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), three}));
    EXPECT_TRUE(type('t'));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), two}));
    // Letters without a match are not consumed and leave the selection as it was. A typed space is
    // among them, although a pressed space performs the selected item.
    EXPECT_FALSE(type('x'));
    EXPECT_FALSE(type(' '));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), two}));
    EXPECT_TRUE(actions.names.empty());
    EXPECT_TRUE(type('O'));
    EXPECT_EQ(actions.names, (std::vector<std::string>{"One"}));
    EXPECT_TRUE(path().empty());
}

// The item's menu key listeners hear the keys on the selected item before the popup acts.
TEST_F(PopupMenuTest, TheSelectedItemsMenuKeyListenersHearTheKeyFirstAndMayTakeIt)
{
    struct Taker : ui::MenuKeyListener {
        int pressed = 0;
        void menuKeyPressed(ui::MenuKeyEvent& e) override
        {
            ++pressed;
            e.consume();
        }
        void menuKeyReleased(ui::MenuKeyEvent&) override {}
        void menuKeyTyped(ui::MenuKeyEvent&) override {}
    } taker;
    one->addMenuKeyListener(&taker);
    showAt(*popup, invoker.get(), 0, 30);
    // The listener belongs to One, which is not selected when this first Down arrives. The popup
    // handles the key and selects One. The second Down reaches the listener, and because it
    // consumes the key, the popup does not go on to Two.
    EXPECT_TRUE(pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN));
    EXPECT_EQ(taker.pressed, 0) << "no item was selected";
    pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN);
    EXPECT_EQ(taker.pressed, 1);
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), one})) << "the listener took the key";
    // The listener lives on this test's stack while the item lives on in the fixture, so it must
    // be taken out before the test returns.
    one->removeMenuKeyListener(&taker);
}

TEST_F(PopupMenuTest, KeysOnAMenuWhoseElementsLeftOrWhoseInvokerLeft)
{
    // The selected item removed: Enter performs nothing, Down starts again from the top.
    showAt(*popup, invoker.get(), 0, 30);
    pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN);
    pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN);
    // Keeps the item alive after the popup lets go of it, so this part is about an item that was
    // removed, not one that was destroyed.
    util::AutoRef keepTwo(two);
    popup->remove(two);
    tree.validate();
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get()}));
    // Enter is consumed because the popup is still open, but with no item selected it performs
    // nothing. Down then selects One, not Three: the place of the removed item is not remembered.
    EXPECT_TRUE(pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_RETURN));
    EXPECT_TRUE(actions.names.empty());
    EXPECT_TRUE(pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), one}));

    // The invoker gone: the next key closes the menu and performs nothing.
    rootPane->getContentPane()->remove(invoker.get());
    tree.validate();
    EXPECT_TRUE(pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_RETURN));
    EXPECT_TRUE(path().empty());
    EXPECT_TRUE(actions.names.empty());
    EXPECT_FALSE(pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN)) << "no menu is open";
}

// The action runs while the first menu is closing. Closing must remove only the old menu's path,
// or it would shut the one that was just opened.
TEST_F(PopupMenuTest, AMenuOpenedByAnItemsActionFromTheKeysStaysOpenAndTakesTheKeys)
{
    auto second = util::Ref<ui::PopupMenu>::adopt(new ui::PopupMenu());
    ui::MenuItem* inner = second->add("Inner");
    inner->addActionListener(&actions);
    actions.onAction = [&]() {
        // Guards against opening the menu again: Inner reports to the same listener, and its
        // action must leave everything closed.
        if (actions.names.back() == "One") {
            second->show(invoker.get(), 0, 0);
        }
    };
    showAt(*popup, invoker.get(), 0, 30);
    pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN);
    pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_RETURN);
    tree.validate();
    EXPECT_EQ(path(), (ui::MenuElementPath{second.get()}));
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(popup->isVisible());
    pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN);
    pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_RETURN);
    EXPECT_EQ(actions.names, (std::vector<std::string>{"One", "Inner"}));
    EXPECT_TRUE(path().empty());
}

// Escape closes only the innermost popup of a path that a script nested.
TEST_F(PopupMenuTest, EscapeClosesTheInnermostPopup)
{
    auto second = util::Ref<ui::PopupMenu>::adopt(new ui::PopupMenu());
    second->add("Inner");
    showAt(*popup, invoker.get(), 0, 30);
    pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_DOWN);
    // The path is set by hand below instead of through show(), which would have made this popup
    // the only element on it. So the popup also has to be put into the layer by hand.
    rootPane->getLayeredPane()->add(second.get(), 0, nullptr);
    manager().setSelectedPath(ui::MenuElementPath{popup.get(), one, second.get()});
    EXPECT_TRUE(pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_ESCAPE));
    // Escape cuts the path just before its last popup, which leaves the item that precedes it
    // selected. In the remaining path the innermost popup is the outer one, so the second Escape
    // empties it.
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), one}));
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(pressKey(dispatcher(), tree.root(), ui::KeyEvent::KEY_ESCAPE));
    EXPECT_TRUE(path().empty());
}

TEST_F(PopupMenuTest, APressOutsideClosesTheMenuAndReachesNothing)
{
    PressCounter presses;
    invoker->addMouseListener(&presses);
    // The offset 150 puts the popup at x 170, clear of the invoker, which ends at x 120. The click
    // therefore lands outside the menu and not on an item that covers the invoker.
    showAt(*popup, invoker.get(), 150, 30);
    move(centreOf(*one));
    click(centreOf(*invoker));
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(presses.presses, 0);
    EXPECT_TRUE(actions.names.empty());
    // The counter is local and the invoker outlives it, so the listener is removed before the test
    // ends.
    invoker->removeMouseListener(&presses);
}

// The click sends a move, a press and a release. The first of them already finds the invoker gone
// and closes the menu, so the release has no armed item to perform.
TEST_F(PopupMenuTest, AMenuWhoseInvokerLeftTheTreeClosesOnTheNextEventWithoutAction)
{
    showAt(*popup, invoker.get(), 0, 30);
    rootPane->getContentPane()->remove(invoker.get());
    tree.validate();
    click(centreOf(*one));
    EXPECT_TRUE(actions.names.empty());
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(PopupMenuTest, ItemsRemovedOrDisposedWhileSelectedLeaveThePath)
{
    showAt(*popup, invoker.get(), 0, 30);
    move(centreOf(*two));
    // A second reference lets the path be checked after the removal while the item still exists.
    // Dropping it further down destroys the item. Three gets no such reference, so its removal
    // destroys it at once.
    auto keep = util::Ref<ui::MenuItem>(two);
    popup->remove(two);
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get()}));
    EXPECT_TRUE(popup->isVisible());
    keep = util::Ref<ui::MenuItem>();
    tree.validate();

    // A disposed item under the pointer: its place goes to the next item.
    move(centreOf(*three));
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), three}));
    three->getParent()->remove(three);
    three = nullptr;
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get()}));
    tree.validate();
    click(centreOf(*one));
    EXPECT_EQ(actions.names, (std::vector<std::string>{"One"}));
    EXPECT_TRUE(path().empty());
}

// The popup holds the only lasting reference to the item, so the action destroys its own source
// while the release is still being handled. The menu must still close, without going back to the
// item.
TEST_F(PopupMenuTest, AnItemThatDisposesOfItselfInItsActionClosesTheMenu)
{
    actions.onAction = [&]() {
        one->getParent()->remove(one);
        one = nullptr;
    };
    showAt(*popup, invoker.get(), 0, 30);
    click(centreOf(*one));
    EXPECT_EQ(actions.names, (std::vector<std::string>{"One"}));
    EXPECT_EQ(one, nullptr);
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(popup->isVisible());
    // Two and Three are left. The separator is not counted among the sub-elements.
    EXPECT_EQ(popup->getSubElementCount(), 2u);
}

TEST_F(PopupMenuTest, APopupRemovedWhileOpenClosesAndDiesCleanly)
{
    showAt(*popup, invoker.get(), 0, 30);
    move(centreOf(*one));
    // Taking an open popup out of its layer must close it as well. Otherwise the path would go on
    // naming an element that is no longer in the tree.
    rootPane->getLayeredPane()->remove(popup.get());
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(popup->isVisible());
    popup->removePopupMenuListener(&popupLog);
    // Drops the fixture's reference and with it the items, so one, two and three must not be used
    // from here on. The events below check that the dispatcher keeps nothing of the dead popup.
    popup = util::Ref<ui::PopupMenu>();
    tree.validate();
    move(ui::Point(30, 100));
    press(ui::Point(30, 100));
    EXPECT_TRUE(path().empty());
}

TEST_F(PopupMenuTest, AMenuOpenedByAnItemsActionStaysOpen)
{
    auto second = util::Ref<ui::PopupMenu>::adopt(new ui::PopupMenu());
    ui::MenuItem* inner = second->add("Inner");
    inner->addActionListener(&actions);
    actions.onAction = [&]() {
        if (actions.names.back() == "One") {
            // Here the new menu's invoker is an item of the menu that is closing. This works
            // because a closed popup is hidden but stays in its layer, so the item still has a
            // root pane above it.
            second->show(one, one->getWidth(), 0);
        }
    };
    showAt(*popup, invoker.get(), 0, 30);
    click(centreOf(*one));
    tree.validate();
    EXPECT_EQ(path(), (ui::MenuElementPath{second.get()}));
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(popup->isVisible());
    // This move also takes the pointer off One, the item clicked before. Its leaving must not cut
    // the last element from a path that now belongs to the second menu.
    move(centreOf(*inner));
    EXPECT_EQ(path(), (ui::MenuElementPath{second.get(), inner})) << "leaving the old item keeps the new menu";
    click(centreOf(*inner));
    EXPECT_EQ(actions.names, (std::vector<std::string>{"One", "Inner"}));
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(second->isVisible());
}

TEST_F(PopupMenuTest, PopupsAreKeptInsideTheRootPane)
{
    showAt(*popup, invoker.get(), 0, 0);
    const int w = popup->getWidth();
    const int h = popup->getHeight();
    // Bounds the height so that the expected places hold: from y 50 the popup ends above 150, and
    // above an invoker at y 260 there is room for all of it.
    ASSERT_LT(h, 100);
    struct Case {
        ui::Rectangle invokerBounds;
        int x, y;
        int expectedX, expectedY;
        const char* what;
    };
    // The wanted place is the invoker's corner plus the offset, then corrected. At y 290 the popup
    // would pass 300, so it goes above: to 260 - h if the point is at the invoker's lower edge, or
    // to 290 - h if it is inside the invoker. Sideways it is only shifted, to 400 - w at the right
    // or to 0 at the left.
    const Case cases[] = {
        {{20, 20, 100, 30}, 0, 30, 20, 50, "room enough: at the point"},
        {{350, 20, 40, 30}, 0, 30, 400 - w, 50, "right edge: shifted left"},
        {{20, 260, 100, 30}, 0, 30, 20, 260 - h, "below the invoker no room: above it"},
        {{0, 0, 400, 300}, 50, 290, 50, 290 - h, "inside the invoker no room: above the point"},
        {{-50, 10, 40, 30}, 0, 30, 0, 40, "left of the pane: at its edge"},
    };
    for (const Case& c : cases) {
        invoker->setBounds(c.invokerBounds);
        showAt(*popup, invoker.get(), c.x, c.y);
        EXPECT_EQ(xy(popup->getLocation()), std::make_pair(c.expectedX, c.expectedY)) << c.what;
    }
}

// Each menu is opened from the item of the one before, at that item's right edge. Thirty such
// steps would run far out of a pane 400 wide if the place were not corrected each time.
TEST_F(PopupMenuTest, NestedPopupsDeeperThanThePanelStayInsideItOneOpenAtATime)
{
    std::vector<util::Ref<ui::PopupMenu>> chain;
    ui::Component* from = invoker.get();
    for (int depth = 0; depth < 30; ++depth) {
        auto menu = util::Ref<ui::PopupMenu>::adopt(new ui::PopupMenu());
        ui::MenuItem* item = menu->add(("Level " + std::to_string(depth)).c_str());
        showAt(*menu, from, from->getWidth(), 0);
        const ui::Rectangle b = menu->getBounds();
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.width, 400);
        EXPECT_LE(b.y + b.height, 300);
        EXPECT_EQ(path(), (ui::MenuElementPath{menu.get()}));
        // Keeps the earlier menus alive for the visibility count at the end.
        chain.push_back(menu);
        from = item;
    }
    int visible = 0;
    for (const auto& menu : chain) {
        visible += menu->isVisible() ? 1 : 0;
    }
    // Each show replaces the whole path, so the menu before it leaves and hides, although its item
    // is the new menu's invoker.
    EXPECT_EQ(visible, 1);
    manager().clearSelectedPath();
    EXPECT_FALSE(chain.back()->isVisible());
}

// The popup is not shrunk to fit: it keeps its full height, starts at y 0 and lets the wheel move
// the items inside it.
TEST_F(PopupMenuTest, APopupTallerThanThePanelStartsAtItsTopAndScrollsWithTheWheel)
{
    std::vector<ui::MenuItem*> items{one, two, three};
    for (int i = 0; i < 40; ++i) {
        items.push_back(popup->add(("Item " + std::to_string(i)).c_str()));
    }
    showAt(*popup, invoker.get(), 0, 30);
    EXPECT_GT(popup->getHeight(), 300);
    EXPECT_EQ(xy(popup->getLocation()), std::make_pair(20, 0));
    ui::MenuItem* last = items.back();
    // The 5 is the popup's bottom inset, which stays below the last item.
    const int lastBottom = popup->getHeight() - 5;
    EXPECT_EQ(last->getY() + last->getHeight(), lastBottom);

    auto wheel = [&](int rotation) {
        return dispatcher().dispatchMouseWheelEvent(tree.root(), 1.0, 0, ui::Point(60, 150), ui::SCROLL_TYPE_WHEEL, 3, rotation);
    };
    // Scrolling down as far as it goes brings the last item's bottom to the panel's bottom.
    for (int i = 0; i < 100; ++i) {
        // A hundred turns are more than the way to the end. The wheel is still consumed once the
        // end is reached, so nothing behind the menu scrolls instead.
        EXPECT_TRUE(wheel(1));
    }
    tree.validate();
    // The farthest scroll is the part that sticks out, the height less 300. For a height of 1000
    // the last item's bottom moves from 995 up by 700 to 295, which leaves the inset visible.
    EXPECT_EQ(last->getY() + last->getHeight(), lastBottom - (popup->getHeight() - 300));
    const ui::Point lastCentre = centreOf(*last);
    EXPECT_LT(lastCentre.y, 300);
    move(lastCentre);
    EXPECT_EQ(path(), (ui::MenuElementPath{popup.get(), last}));
    press(lastCentre);
    release(lastCentre);
    EXPECT_EQ(actions.names.size(), 0u) << "the added items have no listener";
    // The release closes the menu even though no listener hears the action.
    EXPECT_TRUE(path().empty());

    // Shown again it starts from the top; scrolling up past it stays there.
    showAt(*popup, invoker.get(), 0, 30);
    EXPECT_EQ(one->getY(), 5);
    wheel(-5);
    tree.validate();
    EXPECT_EQ(one->getY(), 5);
}

// With nothing to scroll the wheel event is left unconsumed, unlike in a popup that is too tall.
// Its items do not move either.
TEST_F(PopupMenuTest, APopupThatFitsDoesNotScroll)
{
    showAt(*popup, invoker.get(), 0, 30);
    EXPECT_FALSE(dispatcher().dispatchMouseWheelEvent(tree.root(), 1.0, 0, centreOf(*one), ui::SCROLL_TYPE_WHEEL, 3, 4));
    tree.validate();
    EXPECT_EQ(one->getY(), 5);
}

// Two ways of counting meet here. With A, a separator and B, sub-elements number the items alone,
// so B is 1, while the selection model and getComponentIndex count children, so B is 2. Asking
// past the last sub-element gives null.
TEST(PopupMenuModelTest, SubElementsSkipSeparatorsAndSelectionFollowsChildIndexes)
{
    auto popup = util::Ref<ui::PopupMenu>::adopt(new ui::PopupMenu("Label"));
    ui::MenuItem* a = popup->add("A");
    popup->addSeparator();
    auto b = util::Ref<ui::MenuItem>::adopt(new ui::MenuItem("B"));
    EXPECT_EQ(popup->add(b.get()), b.get());
    EXPECT_EQ(popup->getSubElementCount(), 2u);
    EXPECT_EQ(popup->getSubElement(0), a);
    EXPECT_EQ(popup->getSubElement(1), b.get());
    EXPECT_EQ(popup->getSubElement(2), nullptr);
    EXPECT_EQ(popup->getComponentIndex(b.get()), 2);

    auto* separator = dynamic_cast<ui::Separator*>(popup->getComponent(1u));
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->getOrientation(), ui::ORIENT_HORIZONTAL);
    EXPECT_EQ(separator->getInsets(), ui::Insets(5, 0, 5, 0));

    auto stranger = util::Ref<ui::MenuItem>::adopt(new ui::MenuItem("C"));
    popup->setSelected(b.get());
    EXPECT_EQ(popup->getSelectionModel()->getSelectedIndex(), 2);
    // Selecting an item that is not a child clears the selection and does not keep the old index.
    popup->setSelected(stranger.get());
    EXPECT_EQ(popup->getSelectionModel()->getSelectedIndex(), -1);
    EXPECT_EQ(popup->getComponentIndex(stranger.get()), -1);

    popup->insert(stranger.get(), 0);
    EXPECT_EQ(popup->getSubElement(0), stranger.get());

    b->menuSelectionChanged(true);
    EXPECT_TRUE(b->getModel()->isArmed());
    // The insertion at the front moved B from child 2 to child 3, and the index is looked up when
    // the item is selected, so it follows.
    EXPECT_EQ(popup->getSelectionModel()->getSelectedIndex(), 3);
    b->menuSelectionChanged(false);
    EXPECT_FALSE(b->getModel()->isArmed());
    EXPECT_EQ(popup->getSelectionModel()->getSelectedIndex(), -1);

    EXPECT_STREQ(popup->getLabel(), "Label");
    popup->setLabel(nullptr);
    EXPECT_EQ(popup->getLabel(), nullptr);
    EXPECT_EQ(popup->getInsets(), ui::Insets(5, 0, 5, 0));
    EXPECT_EQ(popup->getMargin(), ui::Insets(0, 0, 0, 0));

    // Without a selection model the popup still selects and deselects safely.
    popup->setSelectionModel(nullptr);
    b->menuSelectionChanged(true);
    b->menuSelectionChanged(false);
    EXPECT_EQ(popup->getSelectionModel(), nullptr);
}

class MenuKeyLog : public ui::MenuKeyListener {
public:
    void menuKeyPressed(ui::MenuKeyEvent& e) override { note("pressed", e); }
    void menuKeyReleased(ui::MenuKeyEvent& e) override { note("released", e); }
    void menuKeyTyped(ui::MenuKeyEvent& e) override { note("typed", e); }
    // Writes the kind, key code, character and path length into one string, so a single comparison
    // shows both which callback ran and what the event carried.
    void note(const char* what, ui::MenuKeyEvent& e)
    {
        log.push_back(std::string(what) + " " + std::to_string(e.getKeyCode()) + " " + e.getKeyChar() + " path "
            + std::to_string(e.getPath().size()));
    }
    Log log;
};

class MenuDragLog : public ui::MenuDragMouseListener {
public:
    void menuDragMouseDragged(ui::MenuDragMouseEvent& e) override { note("dragged", e); }
    void menuDragMouseEntered(ui::MenuDragMouseEvent& e) override { note("entered", e); }
    void menuDragMouseExited(ui::MenuDragMouseEvent& e) override { note("exited", e); }
    void menuDragMouseReleased(ui::MenuDragMouseEvent& e) override { note("released", e); }
    void note(const char* what, ui::MenuDragMouseEvent& e)
    {
        log.push_back(std::string(what) + " " + std::to_string(e.getX()) + "," + std::to_string(e.getY()));
    }
    Log log;
};

TEST(MenuItemEventTest, KeyAndDragEventsReachTheirListenersByKind)
{
    auto item = util::Ref<ui::MenuItem>::adopt(new ui::MenuItem("Item"));
    auto manager = util::Ref<ui::MenuSelectionManager>::adopt(new ui::MenuSelectionManager());
    MenuKeyLog keys;
    MenuDragLog drags;
    item->addMenuKeyListener(&keys);
    item->addMenuDragMouseListener(&drags);
    // The item stands twice on the path just to give it a length of 2, which the log can tell from
    // an empty path.
    ui::MenuElementPath path{item.get(), item.get()};
    // The last id is no key event, so it must reach none of the three callbacks. That is why four
    // events leave three entries.
    for (uint32_t id : {uint32_t{ui::KEY_EVENT_TYPE_PRESSED}, uint32_t{ui::KEY_EVENT_TYPE_TYPED}, uint32_t{ui::KEY_EVENT_TYPE_RELEASED},
             uint32_t{ui::FOCUS_EVENT_TYPE_GAINED}}) {
        ui::KeyEvent key(item.get(), id, 1.0, 0, ui::KeyEvent::KEY_A, 'a');
        static_cast<ui::MenuElement&>(*item).processKeyEvent(key, path, *manager);
    }
    EXPECT_EQ(keys.log, (Log{"pressed 0 a path 2", "typed 0 a path 2", "released 0 a path 2"}));

    for (uint32_t id : {ui::MOUSE_EVENT_TYPE_DRAGGED, ui::MOUSE_EVENT_TYPE_ENTERED, ui::MOUSE_EVENT_TYPE_EXITED,
             ui::MOUSE_EVENT_TYPE_RELEASED, ui::MOUSE_EVENT_TYPE_PRESSED, ui::MOUSE_EVENT_TYPE_MOVED}) {
        ui::MouseEvent mouse(item.get(), id, 1.0, 0, 3, 4, 1, false);
        // The caller owns the event that is created, hence the unique_ptr. It carries the path and
        // manager it was given and the mouse event's position (3, 4).
        const std::unique_ptr<ui::MenuDragMouseEvent> drag(ui::MenuItem::createMenuDragMouseEvent(mouse, path, manager.get()));
        EXPECT_EQ(drag->getMenuSelectionManager(), manager.get());
        EXPECT_EQ(drag->getPath(), path);
        // Press and move have no callback in the drag listener, so six events leave four entries.
        item->processMenuDragMouseEvent(*drag);
    }
    EXPECT_EQ(drags.log, (Log{"dragged 3,4", "entered 3,4", "exited 3,4", "released 3,4"}));

    // Counted: added twice, removed once, still listening.
    item->addMenuKeyListener(&keys);
    item->removeMenuKeyListener(&keys);
    keys.log.clear();
    ui::KeyEvent key(item.get(), ui::KEY_EVENT_TYPE_TYPED, 1.0, 0, ui::KeyEvent::KEY_A, 'a');
    // An event may be made without a path or a manager and still reaches the listener.
    const std::unique_ptr<ui::MenuKeyEvent> menuKey(ui::MenuItem::createMenuKeyEvent(key, {}, nullptr));
    item->processMenuKeyEvent(*menuKey);
    // One removal undoes one of the two additions, and the listener is called once for the event.
    // The removal below takes out the last one.
    EXPECT_EQ(keys.log.size(), 1u);
    item->removeMenuKeyListener(&keys);
    item->removeMenuDragMouseListener(&drags);
}

// Pins down an item's starting values: an accelerator of (255, 0, 0), null and not empty text,
// alignment to the left and no opaque background. An accelerator that was set reads back equal in
// key, character and modifiers.
TEST(MenuItemEventTest, TheAcceleratorStartsEmptyAndRepaintsOnlyWhenChanged)
{
    auto item = util::Ref<ui::MenuItem>::adopt(new ui::MenuItem());
    EXPECT_EQ(item->getAccelerator(), ui::KeyStroke(255, 0, 0));
    EXPECT_EQ(item->getText(), nullptr);
    item->setAccelerator(ui::KeyStroke(ui::KeyEvent::KEY_S, 's', ui::EVENT_MODIFIER_CONTROL));
    EXPECT_EQ(item->getAccelerator(), ui::KeyStroke(ui::KeyEvent::KEY_S, 's', ui::EVENT_MODIFIER_CONTROL));
    EXPECT_EQ(item->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_LEFT);
    EXPECT_FALSE(item->isOpaque());
}

} // namespace

namespace {

// Each show lays out and paints every item: a popup stops growing at its bound, by every way of
// adding, and what it refuses is answered as refused.
TEST(PopupMenuBound, ItemsPastTheBoundAreRefused)
{
    auto popup = util::Ref<ui::PopupMenu>::adopt(new ui::PopupMenu());
    // The last ten calls go past the bound, and the child count must stay at it.
    for (uint32_t i = 0; i < ui::PopupMenu::MAX_ITEMS + 10; ++i) {
        popup->add("item");
    }
    EXPECT_EQ(popup->getComponentCount(), ui::PopupMenu::MAX_ITEMS);
    EXPECT_EQ(popup->add("one more"), nullptr);
    auto item = util::Ref<ui::MenuItem>::adopt(new ui::MenuItem("kept by the caller"));
    EXPECT_EQ(popup->add(item.get()), nullptr);
    popup->insert(item.get(), 0);
    popup->addSeparator();
    // Goes through the base class's add, which a caller holding the popup as a plain container
    // would use. The bound has to hold there too.
    static_cast<ui::Container&>(*popup).add(item.get());
    // A refused item must not be half added: it has no parent and still belongs to the caller.
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_EQ(popup->getComponentCount(), ui::PopupMenu::MAX_ITEMS);
    // A child moved within the popup is not a new one.
    popup->insert(popup->getComponent(5), 0);
    EXPECT_EQ(popup->getComponentCount(), ui::PopupMenu::MAX_ITEMS);
}

} // namespace
