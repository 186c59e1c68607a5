// The combo box's popup in a root pane of a shown tree, driven by input events through the
// panel's event dispatcher: opening, highlighting, choosing and closing, the popup's place, and
// changes of the box while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/ActionListener.h"
#include "ui/core/Event.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/String.h"
#include "ui/core/Utilities.h"
#include "ui/graphics/Font.h"
#include "ui/widgets/buttons/ItemEvent.h"
#include "ui/widgets/buttons/ItemListener.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/menus/BasicComboPopup.h"
#include "ui/widgets/menus/ComboBox.h"
#include "ui/widgets/menus/ComboBoxModel.h"
#include "ui/widgets/menus/ComboBoxUi.h"
#include "ui/widgets/menus/MenuSelectionManager.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/RootPane.h"
#include "util/AutoRef.h"
#include "util/Ref.h"
#include "util/services.h"

namespace {

// Logs the item and action events of the box in the order they arrive. It expects an item in each
// item event, since it asks the item for its text without a null check.
class Events : public ui::ItemListener, public ui::ActionListener {
public:
    void itemStateChanged(ui::ItemEvent& e) override
    {
        lines.push_back(std::string(e.getStateChange() == ui::ITEM_EVENT_TYPE_SELECTED ? "selected " : "deselected ") +
                        e.getItem()->toString());
    }
    void actionPerformed(ui::ActionEvent&) override { lines.push_back("action"); }
    // Returns the lines and empties the log, so that a check covers the events since the last
    // take.
    std::vector<std::string> take()
    {
        std::vector<std::string> result;
        result.swap(lines);
        return result;
    }
    std::vector<std::string> lines;
};

// A 400 x 300 root pane whose content pane places its children where they are put, with a
// combo box of five items at (20, 100), 100 x 26.
struct ComboPopupTest : testing::Test {
    test::TreeHarness tree{400, 300};
    util::AutoRef holder;
    ui::RootPane* rootPane = new ui::RootPane();
    util::Ref<ui::ComboBox> box = util::Ref<ui::ComboBox>::adopt(new ui::ComboBox());
    Events events;

    void SetUp() override
    {
        // The holder takes its own reference before the one from new is released. The other order
        // would destroy the root pane on the spot.
        holder.setPointer(rootPane);
        util::release(rootPane);
        tree.add(rootPane);
        rootPane->setBounds(0, 0, 400, 300);
        // Without a layout the bounds set on the box stay as they are when the tree is validated.
        rootPane->getContentPane()->setLayout(nullptr);
        for (const char* text : {"One", "Two", "Three", "Four", "Five"}) {
            box->addItem(util::Ref<ui::String>::adopt(new ui::String(text)).get());
        }
        // The box's centre is at (70, 113): 20 + 100 / 2 and 100 + 26 / 2. Some tests press there
        // by number, when the box or its popup may be gone.
        box->setBounds(20, 100, 100, 26);
        rootPane->getContentPane()->add(box.get());
        box->addItemListener(&events);
        box->addActionListener(&events);
        tree.validate();
    }

    // Asks the box's look for its popup. This needs a box with its look in place, so tests that
    // destroy the box or take its look away fetch the popup first and hold it.
    ui::BasicComboPopup* popup()
    {
        return dynamic_cast<ui::BasicComboPopup*>(dynamic_cast<ui::ComboBoxUi*>(box->getUi())->getPopup());
    }
    ui::List* list() { return popup()->getList(); }
    ui::EventDispatcher& dispatcher() { return *tree.global().getEventDispatcher(); }
    ui::MenuSelectionManager& manager() { return *tree.global().getMenuSelectionManager(); }

    // Halves the component's own size and converts the point to root coordinates, which is what
    // the dispatcher calls here take.
    ui::Point centreOf(const ui::Component& c)
    {
        return ui::Utilities::convertPoint(c, ui::Point(c.getWidth() / 2, c.getHeight() / 2), tree.root());
    }
    // The centre of a row of the popup's list in the root's coordinates.
    ui::Point rowCentre(uint32_t row)
    {
        // The cell's bounds are in the list's coordinates and include the offset of the rows
        // above. They are read anew on each call, because the popup may have moved since the last
        // one.
        const ui::Rectangle cell = list()->getCellBounds(row, row);
        return ui::Utilities::convertPoint(
            *list(), ui::Point(cell.getX() + cell.getWidth() / 2, cell.getY() + cell.getHeight() / 2), tree.root());
    }

    // Input with time stamps after the popup was shown: "later" is past the press that opened it.
    double soon() { return util::get_time() + 0.05; }
    // Another test here shows that a release 0.1 after the opening is ignored and one 0.5 after it
    // chooses.
    double later() { return util::get_time() + 0.5; }
    // Sent with no button held: a plain move, not a drag.
    void move(const ui::Point& p)
    {
        dispatcher().dispatchMouseMotionEvent(tree.root(), ui::MOUSE_EVENT_TYPE_MOVED, soon(), 0, p, 0);
    }
    void press(const ui::Point& p, double when)
    {
        dispatcher().dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_PRESSED, when, ui::EVENT_MODIFIER_BUTTON1, p, 1);
    }
    void release(const ui::Point& p, double when)
    {
        dispatcher().dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_RELEASED, when, ui::EVENT_MODIFIER_BUTTON1, p,
                                        1);
    }
    // Clicks the centre of the box. It does not check that the popup came up, since some callers
    // expect it not to; the tests look at isPopupVisible themselves.
    void open()
    {
        const ui::Point at = centreOf(*box);
        press(at, soon());
        // Lays out the popup before the button comes up. The popup may now lie over the box, so
        // the release can land on one of its rows; its early time stamp keeps it from choosing
        // that row.
        tree.validate();
        release(at, soon());
    }
};

TEST_F(ComboPopupTest, ClickOpensMovingHighlightsAndAReleaseOnARowChooses)
{
    EXPECT_FALSE(box->isPopupVisible());
    open();
    ASSERT_TRUE(box->isPopupVisible()) << "the click opened it";
    EXPECT_EQ(popup()->getParent(), rootPane->getLayeredPane());
    // An open popup is also part of the current menu path, and closing it has to empty that path
    // again.
    EXPECT_TRUE(manager().isComponentPartOfCurrentMenu(*popup()));
    EXPECT_EQ(list()->getWidth(), box->getWidth()) << "rows as wide as the box";
    EXPECT_EQ(box->getSelectedIndex(), util::INVALID_INDEX) << "the opening click chose nothing";

    move(rowCentre(3));
    EXPECT_EQ(list()->getSelectedIndex(), 3u) << "highlighted";
    move(rowCentre(1));
    EXPECT_EQ(list()->getSelectedIndex(), 1u);
    EXPECT_EQ(box->getSelectedIndex(), util::INVALID_INDEX) << "highlighting chooses nothing";
    EXPECT_TRUE(events.lines.empty());

    // Both events carry the later time, so this release counts as a choice and not as the end of
    // the opening click.
    press(rowCentre(1), later());
    release(rowCentre(1), later());
    EXPECT_FALSE(box->isPopupVisible());
    EXPECT_EQ(box->getSelectedIndex(), 1u);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"selected Two", "action"}));
    EXPECT_TRUE(manager().getSelectedPath().empty());

    // Opened again, the chosen row is highlighted and lies over the box.
    open();
    ASSERT_TRUE(box->isPopupVisible());
    EXPECT_EQ(list()->getSelectedIndex(), 1u);
    // Compared as whole numbers, so a fraction lost in centring does not matter.
    EXPECT_EQ(int(rowCentre(1).y), int(centreOf(*box).y));
}

TEST_F(ComboPopupTest, AClickOutsideClosesWithoutChoosing)
{
    open();
    ASSERT_TRUE(box->isPopupVisible());
    // Highlights the last row first, so that closing would have something to choose by mistake.
    move(rowCentre(4));
    // The point (350, 280) is inside the root pane but far from the box and its popup, which begin
    // at x 20.
    press(ui::Point(350, 280), later());
    release(ui::Point(350, 280), later());
    EXPECT_FALSE(box->isPopupVisible());
    EXPECT_EQ(box->getSelectedIndex(), util::INVALID_INDEX);
    EXPECT_TRUE(events.lines.empty());
    open();
    EXPECT_TRUE(box->isPopupVisible()) << "opens again";
    EXPECT_EQ(box->getSelectedIndex(), util::INVALID_INDEX) << "still nothing chosen";
}

TEST_F(ComboPopupTest, AReleaseSoonAfterOpeningChoosesNothing)
{
    // Opened by a call and not by a press, so no button event has gone through the dispatcher
    // before the two releases.
    box->showPopup();
    ASSERT_TRUE(box->isPopupVisible());
    const ui::Rectangle cell = list()->getCellBounds(2, 2);
    // Two units into the third row, in the list's coordinates, as the events below name the list
    // as their source.
    const int x = cell.getX() + 2;
    const int y = cell.getY() + 2;
    // Given straight to the popup with its time stamp. The two events differ in that stamp alone,
    // so the outcome depends on the time since the opening: 0.1 is too early, 0.5 is late enough.
    ui::MouseEvent early(list(), ui::MOUSE_EVENT_TYPE_RELEASED, util::get_time() + 0.1, 0, x, y, 1, false);
    popup()->mouseReleased(early);
    EXPECT_TRUE(box->isPopupVisible());
    EXPECT_EQ(box->getSelectedIndex(), util::INVALID_INDEX);
    ui::MouseEvent late(list(), ui::MOUSE_EVENT_TYPE_RELEASED, util::get_time() + 0.5, 0, x, y, 1, false);
    popup()->mouseReleased(late);
    EXPECT_FALSE(box->isPopupVisible());
    EXPECT_EQ(box->getSelectedIndex(), 2u);
}

// With no items to show, the click leaves the popup closed and the menu path empty.
TEST_F(ComboPopupTest, AnEmptyBoxOpensNothing)
{
    box->removeAllItems();
    open();
    EXPECT_FALSE(box->isPopupVisible());
    EXPECT_TRUE(manager().getSelectedPath().empty());
}

TEST_F(ComboPopupTest, ThePopupPutsTheSelectedRowOverTheBoxInsideTheRootPane)
{
    struct Case {
        int boxY;
        uint32_t selected;
        const char* where; // "centred", "bottom" or "top"
    };
    // Rows 0 and 4 fit around a box in the middle of the pane. At y 280 the popup would run past
    // the lower edge of the 300 high pane and is pushed up to it; at y 0 with the last row
    // selected it would start above the pane and is pushed down to 0. Without a selection the
    // popup itself is centred.
    const Case cases[] = {{100, 0, "centred"}, {100, 4, "centred"}, {130, 2, "centred"},
                          {280, 0, "bottom"},  {0, 4, "top"},        {100, util::INVALID_INDEX, "centred"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box at " << c.boxY << ", row " << c.selected);
        box->setBounds(20, c.boxY, 100, 26);
        // In the last case this clears the row 4 left by the case before.
        box->setSelectedIndex(c.selected);
        tree.validate();
        box->showPopup();
        // The popup has to be laid out before its place and height are read.
        tree.validate();
        ASSERT_TRUE(box->isPopupVisible());
        const ui::Point origin = ui::Utilities::convertPoint(*popup(), ui::Point(0, 0), *rootPane);
        // Half the box's height of 26 is added: a box at 100 has its centre at 113.
        const int boxCentre = c.boxY + 13;
        EXPECT_EQ(int(origin.x), 20);
        if (std::string(c.where) == "bottom") {
            EXPECT_EQ(int(origin.y) + popup()->getHeight(), rootPane->getHeight());
        } else if (std::string(c.where) == "top") {
            EXPECT_EQ(int(origin.y), 0);
        } else if (c.selected == util::INVALID_INDEX) {
            EXPECT_EQ(int(origin.y) + popup()->getHeight() / 2, boxCentre) << "the popup's centre on the box's";
        } else {
            const ui::Rectangle cell = list()->getCellBounds(c.selected, c.selected);
            // The row's place is the list's top in the root pane plus the row's offset inside the
            // list, since the list need not begin at the popup's upper edge.
            const int listTop = int(ui::Utilities::convertPoint(*list(), ui::Point(0, 0), *rootPane).y);
            EXPECT_EQ(listTop + cell.getY() + cell.getHeight() / 2, boxCentre);
        }
        // Closes the popup so that the next case opens it afresh for its own box position and
        // selection.
        box->hidePopup();
        EXPECT_FALSE(box->isPopupVisible());
    }
}

TEST_F(ComboPopupTest, TheModelChangedWhileOpen)
{
    box->setSelectedIndex(3);
    events.take();
    open();
    ASSERT_TRUE(box->isPopupVisible());
    move(rowCentre(4));
    // Items taken away under the pointer: the list follows, nothing is chosen.
    box->removeItemAt(0);
    // After One has gone, index 3 is Five, the row under the pointer. Two, Three and Four remain.
    box->removeItemAt(3);
    tree.validate();
    EXPECT_EQ(list()->getModel()->getSize(), 3u);
    EXPECT_TRUE(box->isPopupVisible());
    box->setSelectedIndex(0);
    EXPECT_EQ(list()->getSelectedIndex(), 0u) << "the list follows the box's selection";
    events.take();

    box->removeAllItems();
    tree.validate();
    // A click at the place of the box after the last item has gone: there is no row left to
    // choose, and the box must stay empty.
    press(ui::Point(70, 113), later());
    release(ui::Point(70, 113), later());
    EXPECT_EQ(box->getItemCount(), 0u);

    // A new model closes an open popup and becomes the list's.
    const auto model = util::Ref<ui::ComboBoxModel>::adopt(new ui::ComboBoxModel());
    model->addElement(util::Ref<ui::String>::adopt(new ui::String("New")).get());
    box->addItem(util::Ref<ui::String>::adopt(new ui::String("Old")).get());
    open();
    ASSERT_TRUE(box->isPopupVisible());
    box->setModel(model.get());
    EXPECT_FALSE(box->isPopupVisible());
    // The list uses the box's model object itself, not a copy. The cast brings both pointers to
    // the same type for the comparison.
    EXPECT_EQ(list()->getModel(), static_cast<ui::ListModel*>(model.get()));
}

TEST_F(ComboPopupTest, AChoiceThatChangesTheModelInItsEvent)
{
    // The listener empties the model as soon as an item is chosen.
    struct Emptier : ui::ItemListener {
        // Runs in the middle of the choice: the box has selected the row, and the popup's handling
        // of the release is not yet over.
        void itemStateChanged(ui::ItemEvent& e) override
        {
            if (e.getStateChange() == ui::ITEM_EVENT_TYPE_SELECTED) {
                box->removeAllItems();
            }
        }
        ui::ComboBox* box;
    } emptier;
    emptier.box = box.get();
    box->addItemListener(&emptier);
    open();
    // Row 2 exists at the press and is gone when the choice returns. The popup must still close,
    // and neither the box nor the list may keep an index into the emptied model.
    press(rowCentre(2), later());
    release(rowCentre(2), later());
    EXPECT_FALSE(box->isPopupVisible());
    EXPECT_EQ(box->getItemCount(), 0u);
    EXPECT_EQ(box->getSelectedIndex(), util::INVALID_INDEX);
    EXPECT_EQ(list()->getModel()->getSize(), 0u);
}

TEST_F(ComboPopupTest, TheBoxRemovedOrDestroyedWhileOpen)
{
    open();
    ASSERT_TRUE(box->isPopupVisible());
    // A reference of the test's own, so the popup can still be asked for its parent after the box
    // and its look are gone.
    util::Ref<ui::Component> shown(popup());
    rootPane->getContentPane()->remove(box.get());
    EXPECT_FALSE(box->isPopupVisible()) << "a box taken out closes its popup";
    EXPECT_TRUE(manager().getSelectedPath().empty());

    // The box can be put back and opened again; closing by removal leaves nothing behind that
    // prevents it.
    rootPane->getContentPane()->add(box.get());
    tree.validate();
    open();
    ASSERT_TRUE(box->isPopupVisible());
    // The script's last reference goes while the popup is shown: the look takes it out.
    rootPane->getContentPane()->remove(box.get());
    // From here popup(), list() and centreOf(*box) cannot be used, which is why the click below
    // gives its point by number.
    box.reset();
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_FALSE(shown->isVisible());
    // Input at the old place of the box must not reach any part of it.
    press(ui::Point(70, 113), later());
    release(ui::Point(70, 113), later());
}

TEST_F(ComboPopupTest, TheListFollowsTheBoxsFontWhileClosed)
{
    // The derived font comes with a reference for the caller, which adopt takes over.
    const auto font = util::Ref<ui::Font>::adopt(box->getFont()->deriveFontWithSize(23));
    box->setFont(font.get());
    // The popup was not opened in this test, so the list must take the font when the box changes
    // and not at the next opening.
    EXPECT_EQ(list()->getFont(), font.get());
}

} // namespace

namespace {

// A focused box answers the keys of a drop-down chooser.
struct ComboKeysTest : ComboPopupTest {
    void SetUp() override
    {
        // The base set-up comes first: the box has to be in the tree before it is given the focus.
        ComboPopupTest::SetUp();
        box->setFocusable(true);
        tree.global().focus().setFocusOwner(box.get());
    }
    // Presses and releases a key and tells whether the press was taken; the answer to the release
    // is dropped. The tree is validated in between, so a popup opened by the press is laid out
    // before the next event.
    bool key(int32_t keyCode, uint32_t modifiers = 0)
    {
        const bool pressed = dispatcher().dispatchKeyEvent(tree.root(), ui::KEY_EVENT_TYPE_PRESSED, 1.0, modifiers,
            keyCode, 0);
        tree.validate();
        dispatcher().dispatchKeyEvent(tree.root(), ui::KEY_EVENT_TYPE_RELEASED, 1.0, modifiers, keyCode, 0);
        return pressed;
    }
};

TEST_F(ComboKeysTest, TheKeysThatOpenThePopup)
{
    struct Case {
        int32_t keyCode;
        uint32_t modifiers;
        bool opens;
    };
    // Down opens with or without Alt but not with Meta. Up, a letter and Escape leave a closed box
    // alone.
    const Case cases[] = {{ui::KeyEvent::KEY_DOWN, 0, true}, {ui::KeyEvent::KEY_DOWN, ui::EVENT_MODIFIER_ALT, true},
        {ui::KeyEvent::KEY_SPACE, 0, true}, {ui::KeyEvent::KEY_RETURN, 0, true}, {ui::KeyEvent::KEY_UP, 0, false},
        {ui::KeyEvent::KEY_DOWN, ui::EVENT_MODIFIER_META, false}, {ui::KeyEvent::KEY_A, 0, false},
        {ui::KeyEvent::KEY_ESCAPE, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyCode);
        // The key is reported as taken exactly when it opens the popup, so other keys stay free
        // for other uses.
        EXPECT_EQ(key(c.keyCode, c.modifiers), c.opens);
        EXPECT_EQ(box->isPopupVisible(), c.opens);
        EXPECT_EQ(box->isPopupVisible(), manager().isComponentPartOfCurrentMenu(*popup()));
        // Without this the next key would go to an open popup, where Return, for one, chooses a
        // row.
        box->hidePopup();
    }
    // Not focused, disabled or empty: nothing opens and the key is not taken.
    tree.global().focus().setFocusOwner(nullptr);
    // The three conditions are tried one at a time: focus and enabling are put back before the
    // next, so a single cause keeps the popup closed.
    EXPECT_FALSE(key(ui::KeyEvent::KEY_DOWN));
    tree.global().focus().setFocusOwner(box.get());
    box->setEnabled(false);
    EXPECT_FALSE(key(ui::KeyEvent::KEY_DOWN));
    box->setEnabled(true);
    box->removeAllItems();
    EXPECT_FALSE(key(ui::KeyEvent::KEY_DOWN));
    EXPECT_FALSE(box->isPopupVisible());
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(ComboKeysTest, ArrowsHighlightEnterChoosesEscapeKeepsTheChoice)
{
    box->setSelectedIndex(1);
    events.take();
    // The Down that opens does not move the highlight as well: it starts on row 1, the choice.
    ASSERT_TRUE(key(ui::KeyEvent::KEY_DOWN));
    ASSERT_TRUE(box->isPopupVisible());
    EXPECT_EQ(list()->getSelectedIndex(), 1u) << "opens on the choice";
    // Down and Up move the highlight and stop at the ends; nothing is chosen yet.
    const std::pair<int32_t, uint32_t> moves[] = {{ui::KeyEvent::KEY_DOWN, 2u}, {ui::KeyEvent::KEY_DOWN, 3u},
        {ui::KeyEvent::KEY_DOWN, 4u}, {ui::KeyEvent::KEY_DOWN, 4u}, {ui::KeyEvent::KEY_UP, 3u}};
    for (const auto& [keyCode, row] : moves) {
        // The key counts as taken even at the end of the list, where the highlight cannot move.
        EXPECT_TRUE(key(keyCode));
        EXPECT_EQ(list()->getSelectedIndex(), row);
    }
    EXPECT_EQ(box->getSelectedIndex(), 1u);
    EXPECT_TRUE(events.lines.empty());
    // Escape closes and the box keeps Two.
    EXPECT_TRUE(key(ui::KeyEvent::KEY_ESCAPE));
    EXPECT_FALSE(box->isPopupVisible());
    EXPECT_TRUE(manager().getSelectedPath().empty());
    EXPECT_EQ(box->getSelectedIndex(), 1u);
    EXPECT_TRUE(events.lines.empty());

    // Opened again on Two: Up, Up passes the top and stays on One; Enter chooses it.
    ASSERT_TRUE(key(ui::KeyEvent::KEY_SPACE));
    EXPECT_EQ(list()->getSelectedIndex(), 1u) << "the escaped highlight is gone";
    // The first Up goes from row 1 to 0, the second stays there.
    key(ui::KeyEvent::KEY_UP);
    key(ui::KeyEvent::KEY_UP);
    EXPECT_TRUE(key(ui::KeyEvent::KEY_RETURN));
    EXPECT_FALSE(box->isPopupVisible());
    EXPECT_EQ(box->getSelectedIndex(), 0u);
    // The change from Two to One gives both item events and one action, as a choice by mouse does.
    EXPECT_EQ(events.take(), (std::vector<std::string>{"deselected Two", "selected One", "action"}));
    // The focus stayed on the box, and keys go to it again.
    EXPECT_EQ(tree.global().focus().getFocusOwner(), box.get());
    EXPECT_TRUE(key(ui::KeyEvent::KEY_RETURN));
    EXPECT_TRUE(box->isPopupVisible());
}

TEST_F(ComboKeysTest, KeysAfterTheBoxLeftWhileOpenCloseThePopup)
{
    ASSERT_TRUE(key(ui::KeyEvent::KEY_DOWN));
    ASSERT_TRUE(box->isPopupVisible());
    // Keeps the popup alive when the look that holds it is taken from the box.
    util::Ref<ui::BasicComboPopup> shown(popup());
    // Out of the tree behind the popup's back: the popup stays until a key comes.
    box->setUi(nullptr);
    // Puts the popup back into the menu path by hand, so that keys are still sent to it although
    // its box has no look and is about to leave the tree.
    manager().setSelectedPath(ui::MenuElementPath{shown.get()});
    rootPane->getContentPane()->remove(box.get());
    // The key is taken and ends the menu path, but Return chooses nothing here.
    EXPECT_TRUE(key(ui::KeyEvent::KEY_RETURN));
    EXPECT_TRUE(manager().getSelectedPath().empty());
    EXPECT_EQ(box->getSelectedIndex(), util::INVALID_INDEX);
    EXPECT_TRUE(events.lines.empty());
}

} // namespace
