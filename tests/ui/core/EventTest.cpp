/*
 * Pins down the event classes: their numeric ids, the modifier bits, how an event counts
 * references to its source, and the values it derives from its constructor arguments. Two tables
 * drive the id checks, one row per id and one row per family of ids, while the other tests build
 * their events directly. A component made with new starts with one reference that belongs to the
 * test and goes back through util::release. The expected counts are therefore that one reference
 * plus one for each live event naming the component as its source. Tests that need no component
 * pass a null source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/base/Object.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/Component.h"
#include "ui/core/ComponentEvent.h"
#include "ui/core/FocusEvent.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseAdapter.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseMotionAdapter.h"
#include "ui/core/MouseWheelEvent.h"

namespace {

using namespace ui;

struct IdCase {
    uint32_t id;
    uint32_t expected;
    const char* name;
};

// The 37 ids against the numbers scripts and peers rely on.
const IdCase ID_CASES[] = {
    {ACTION_EVENT, 1, "ACTION_EVENT"},
    {ADJUSTMENT_EVENT_TYPE_VALUE_CHANGED, 2, "ADJUSTMENT_EVENT_TYPE_VALUE_CHANGED"},
    {CHANGE_EVENT, 3, "CHANGE_EVENT"},
    {COMPONENT_EVENT_TYPE_HIDDEN, 4, "COMPONENT_EVENT_TYPE_HIDDEN"},
    {COMPONENT_EVENT_TYPE_MOVED, 5, "COMPONENT_EVENT_TYPE_MOVED"},
    {COMPONENT_EVENT_TYPE_RESIZED, 6, "COMPONENT_EVENT_TYPE_RESIZED"},
    {COMPONENT_EVENT_TYPE_SHOWN, 7, "COMPONENT_EVENT_TYPE_SHOWN"},
    {FOCUS_EVENT_TYPE_GAINED, 8, "FOCUS_EVENT_TYPE_GAINED"},
    {FOCUS_EVENT_TYPE_LOST, 9, "FOCUS_EVENT_TYPE_LOST"},
    {ITEM_EVENT_TYPE_DESELECTED, 10, "ITEM_EVENT_TYPE_DESELECTED"},
    {ITEM_EVENT_TYPE_SELECTED, 11, "ITEM_EVENT_TYPE_SELECTED"},
    {LIST_DATA_EVENT_TYPE_CONTENTS_CHANGED, 12, "LIST_DATA_EVENT_TYPE_CONTENTS_CHANGED"},
    {LIST_DATA_EVENT_TYPE_INTERVAL_ADDED, 13, "LIST_DATA_EVENT_TYPE_INTERVAL_ADDED"},
    {LIST_DATA_EVENT_TYPE_INTERVAL_REMOVED, 14, "LIST_DATA_EVENT_TYPE_INTERVAL_REMOVED"},
    {LIST_SELECTION_EVENT, 15, "LIST_SELECTION_EVENT"},
    {KEY_EVENT_TYPE_PRESSED, 16, "KEY_EVENT_TYPE_PRESSED"},
    {KEY_EVENT_TYPE_RELEASED, 17, "KEY_EVENT_TYPE_RELEASED"},
    {KEY_EVENT_TYPE_TYPED, 18, "KEY_EVENT_TYPE_TYPED"},
    {MOUSE_EVENT_TYPE_CLICKED, 19, "MOUSE_EVENT_TYPE_CLICKED"},
    {MOUSE_EVENT_TYPE_DRAGGED, 20, "MOUSE_EVENT_TYPE_DRAGGED"},
    {MOUSE_EVENT_TYPE_ENTERED, 21, "MOUSE_EVENT_TYPE_ENTERED"},
    {MOUSE_EVENT_TYPE_EXITED, 22, "MOUSE_EVENT_TYPE_EXITED"},
    {MOUSE_EVENT_TYPE_MOVED, 23, "MOUSE_EVENT_TYPE_MOVED"},
    {MOUSE_EVENT_TYPE_PRESSED, 24, "MOUSE_EVENT_TYPE_PRESSED"},
    {MOUSE_EVENT_TYPE_RELEASED, 25, "MOUSE_EVENT_TYPE_RELEASED"},
    {MOUSE_EVENT_TYPE_WHEEL, 26, "MOUSE_EVENT_TYPE_WHEEL"},
    {PROPERTY_CHANGE_EVENT, 27, "PROPERTY_CHANGE_EVENT"},
    {WINDOW_EVENT_TYPE_ACTIVATED, 28, "WINDOW_EVENT_TYPE_ACTIVATED"},
    {WINDOW_EVENT_TYPE_CLOSED, 29, "WINDOW_EVENT_TYPE_CLOSED"},
    {WINDOW_EVENT_TYPE_CLOSING, 30, "WINDOW_EVENT_TYPE_CLOSING"},
    {WINDOW_EVENT_TYPE_DEACTIVATED, 31, "WINDOW_EVENT_TYPE_DEACTIVATED"},
    {WINDOW_EVENT_TYPE_DEICONIFIED, 32, "WINDOW_EVENT_TYPE_DEICONIFIED"},
    {WINDOW_EVENT_TYPE_GAINED_FOCUS, 33, "WINDOW_EVENT_TYPE_GAINED_FOCUS"},
    {WINDOW_EVENT_TYPE_ICONIFIED, 34, "WINDOW_EVENT_TYPE_ICONIFIED"},
    {WINDOW_EVENT_TYPE_LOST_FOCUS, 35, "WINDOW_EVENT_TYPE_LOST_FOCUS"},
    {WINDOW_EVENT_TYPE_OPENED, 36, "WINDOW_EVENT_TYPE_OPENED"},
    {WINDOW_EVENT_TYPE_STATE_CHANGED, 37, "WINDOW_EVENT_TYPE_STATE_CHANGED"},
};

// Each row carries its number as a literal, so an enumerator inserted in the middle shifts the
// later ones and fails from that row on.
TEST(EventIds, NumberOneToThirtySevenInTableOrder)
{
    // The loop below cannot notice a row that was dropped, so the size is checked first.
    ASSERT_EQ(std::size(ID_CASES), 37u);
    for (const IdCase& c : ID_CASES) {
        EXPECT_EQ(c.id, c.expected) << c.name;
    }
}

// A run of consecutive ids, with first and last both inclusive. The two expected fields are
// literals, so a shift of the whole run is caught even when its length stays right.
struct Family {
    const char* name;
    uint32_t first;
    uint32_t last;
    uint32_t count; // the enumeration's __count, or 1 for a single id
    uint32_t firstExpected;
    uint32_t lastExpected;
};

// Rows must stay in ascending id order, because the tiling test compares each first with the end
// of the row before it.
const Family FAMILIES[] = {
    {"ACTION_EVENT", ACTION_EVENT__first, ACTION_EVENT__last, 1, 1, 1},
    {"ADJUSTMENT_EVENT", ADJUSTMENT_EVENT__first, ADJUSTMENT_EVENT__last, ADJUSTMENT_EVENT_TYPE__count, 2, 2},
    {"CHANGE_EVENT", CHANGE_EVENT__first, CHANGE_EVENT__last, 1, 3, 3},
    {"COMPONENT_EVENT", COMPONENT_EVENT__first, COMPONENT_EVENT__last, COMPONENT_EVENT_TYPE__count, 4, 7},
    {"FOCUS_EVENT", FOCUS_EVENT__first, FOCUS_EVENT__last, FOCUS_EVENT_TYPE__count, 8, 9},
    {"ITEM_EVENT", ITEM_EVENT__first, ITEM_EVENT__last, ITEM_EVENT_TYPE__count, 10, 11},
    {"LIST_DATA_EVENT", LIST_DATA_EVENT__first, LIST_DATA_EVENT__last, LIST_DATA_EVENT_TYPE__count, 12, 14},
    {"LIST_SELECTION_EVENT", LIST_SELECTION_EVENT__first, LIST_SELECTION_EVENT__last, 1, 15, 15},
    {"KEY_EVENT", KEY_EVENT__first, KEY_EVENT__last, KEY_EVENT_TYPE__count, 16, 18},
    {"MOUSE_EVENT", MOUSE_EVENT__first, MOUSE_EVENT__last, MOUSE_EVENT_TYPE__count, 19, 26},
    {"PROPERTY_CHANGE_EVENT", PROPERTY_CHANGE_EVENT__first, PROPERTY_CHANGE_EVENT__last, 1, 27, 27},
    {"WINDOW_EVENT", WINDOW_EVENT__first, WINDOW_EVENT__last, WINDOW_EVENT_TYPE__count, 28, 37},
};

TEST(EventIds, FamilyRangesTileOneToThirtySeven)
{
    // The lowest id no family has covered yet. After COMPONENT_EVENT, 4 to 7, it is 8, which is
    // where FOCUS_EVENT has to begin.
    uint32_t next = 1;
    for (const Family& f : FAMILIES) {
        EXPECT_EQ(f.first, f.firstExpected) << f.name;
        EXPECT_EQ(f.last, f.lastExpected) << f.name;
        EXPECT_EQ(f.first, next) << f.name << " leaves a gap or overlaps the family before it";
        // Both ends belong to the family, hence the + 1: for the mouse events 26 - 19 + 1 = 8.
        EXPECT_EQ(f.last - f.first + 1, f.count) << f.name;
        next = f.last + 1;
    }
    // The last family ends at 37, so a complete tiling leaves 38 as the next free id.
    EXPECT_EQ(next, 38u);
}

// Holds the counts against literals, where the family table only compares them with the span of a
// range. These add up to 30; the three list data ids and the four single ids bring the total to
// 37.
TEST(EventIds, CountsOfTheEnumerations)
{
    EXPECT_EQ(ADJUSTMENT_EVENT_TYPE__count, 1u);
    EXPECT_EQ(COMPONENT_EVENT_TYPE__count, 4u);
    EXPECT_EQ(FOCUS_EVENT_TYPE__count, 2u);
    EXPECT_EQ(ITEM_EVENT_TYPE__count, 2u);
    EXPECT_EQ(KEY_EVENT_TYPE__count, 3u);
    EXPECT_EQ(MOUSE_EVENT_TYPE__count, 8u);
    EXPECT_EQ(WINDOW_EVENT_TYPE__count, 10u);
}

TEST(EventModifiers, OneBitEachInTheirOrder)
{
    const uint32_t bits[] = {EVENT_MODIFIER_ALT, EVENT_MODIFIER_BUTTON1, EVENT_MODIFIER_BUTTON2,
        EVENT_MODIFIER_BUTTON3, EVENT_MODIFIER_CONTROL, EVENT_MODIFIER_META, EVENT_MODIFIER_SHIFT};
    // Must be an ASSERT: the loop runs to the enumeration's count and would read past the array if
    // that were larger than the list.
    ASSERT_EQ(std::size(bits), uint32_t{EVENT_MODIFIER__count});
    for (uint32_t i = 0; i < EVENT_MODIFIER__count; ++i) {
        // The position in the list is the bit number, so EVENT_MODIFIER_CONTROL at index 4 has to
        // be 1 << 4 = 16.
        EXPECT_EQ(bits[i], 1u << i) << i;
    }
}

// A component whose destruction the tests can see.
struct Probe : Component {
    explicit Probe(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~Probe() override
    {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }
    // Not owned. The flag has to outlive the probe, since the destructor writes through it; null
    // means that nobody is watching.
    bool* destroyed;
};

TEST(Event, HoldsItsSourceForItsWholeLife)
{
    bool destroyed = false;
    auto* source = new Probe(&destroyed);
    {
        ChangeEvent event(source);
        // One reference from new and one held by the event.
        EXPECT_EQ(source->getRefCount(), 2);
        // Gives up the test's own reference, so the event alone keeps the source alive and the
        // pointer stays usable only inside this block.
        util::release(source);
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(event.getSource(), source);
        EXPECT_EQ(event.getId(), CHANGE_EVENT);
    }
    // Leaving the block destroyed the event, which released the last reference; source is dangling
    // from here on.
    EXPECT_TRUE(destroyed);
}

TEST(Event, CopiesAndAssignmentsCountTheirSources)
{
    auto* a = new Probe;
    auto* b = new Probe;
    {
        ComponentEvent first(a, COMPONENT_EVENT_TYPE_MOVED);
        ComponentEvent second(b, COMPONENT_EVENT_TYPE_SHOWN);
        ComponentEvent copy(first);
        // The test, first and copy each hold one.
        EXPECT_EQ(a->getRefCount(), 3);
        // Assignment has to take a reference on the new source and drop the one on the old: a goes
        // from 3 to 4, b from 2 back to 1.
        second = first;
        EXPECT_EQ(a->getRefCount(), 4);
        EXPECT_EQ(b->getRefCount(), 1);
        EXPECT_EQ(second.getId(), uint32_t{COMPONENT_EVENT_TYPE_MOVED});
        EXPECT_EQ(second.getComponent(), a);
        // Self-assignment must leave the count unchanged, neither leaking a reference nor losing
        // one.
        second = second;
        EXPECT_EQ(a->getRefCount(), 4);
    }
    // The three events in the block all ended up holding a, so their destruction takes the count
    // from 4 to 1.
    EXPECT_EQ(a->getRefCount(), 1);
    util::release(a);
    util::release(b);
}

TEST(Event, NullSourceIsValid)
{
    ChangeEvent event(nullptr);
    ComponentEvent componentEvent(nullptr, COMPONENT_EVENT_TYPE_HIDDEN);
    EXPECT_EQ(event.getSource(), nullptr);
    EXPECT_EQ(componentEvent.getComponent(), nullptr);
}

TEST(Event, IdsOutsideTheNumberingAreKeptAndHarmless)
{
    const uint32_t ids[] = {0, 38, 1000, UINT32_MAX};
    for (uint32_t id : ids) {
        // Both the code and the character say return, so isActionKey is true whichever of the two
        // an unknown id makes it look at.
        KeyEvent key(nullptr, id, 0, 0, KeyEvent::KEY_RETURN, 13);
        // UINT32_MAX sets all three button bits at once, and the lowest of them decides, giving
        // MOUSE_BUTTON1.
        MouseEvent mouse(nullptr, id, 0, UINT32_MAX, 1, 2, 1, false);
        EXPECT_EQ(key.getId(), id);
        EXPECT_TRUE(key.isActionKey()) << id;
        EXPECT_EQ(mouse.getId(), id);
        EXPECT_EQ(mouse.getButton(), MOUSE_BUTTON1);
    }
}

TEST(ComponentEvent, ComponentOfAForeignSourceIsNull)
{
    auto* object = new Object;
    ChangeEvent change(object);
    ComponentEvent event(nullptr, COMPONENT_EVENT_TYPE_RESIZED);
    // Assigning through the base replaces only the Event part. This is how a ComponentEvent comes
    // to hold a source that is no Component, so getComponent has to check the type at run time and
    // not just cast.
    static_cast<Event&>(event) = change;
    EXPECT_EQ(event.getSource(), object);
    EXPECT_EQ(event.getComponent(), nullptr);
    // Only the test's reference goes here; change and event keep the object alive until they leave
    // scope.
    util::release(object);
}

TEST(InputEvent, ModifierQueriesAndConsumption)
{
    auto* source = new Probe;
    const uint32_t modifiers = EVENT_MODIFIER_ALT | EVENT_MODIFIER_SHIFT;
    KeyEvent event(source, KEY_EVENT_TYPE_PRESSED, 12.5, modifiers, KeyEvent::KEY_A, 'A');
    // 12.5 has an exact binary representation, so comparing the doubles with EXPECT_EQ is sound.
    EXPECT_EQ(event.getWhen(), 12.5);
    EXPECT_EQ(event.getModifiers(), modifiers);
    EXPECT_TRUE(event.isAltDown());
    EXPECT_TRUE(event.isShiftDown());
    EXPECT_FALSE(event.isControlDown());
    EXPECT_FALSE(event.isConsumed());
    event.consume();
    EXPECT_TRUE(event.isConsumed());
    EXPECT_EQ(event.getComponent(), source);
    util::release(source);
}

TEST(ActionEvent, CopyKeepsItsOwnCommand)
{
    std::string command = "apply";
    // Allocated with new so that it can be destroyed while its copies are still in use.
    auto* first = new ActionEvent(nullptr, 0, 0, command.c_str());
    // Changes the caller's text after construction. An event that had merely kept the pointer
    // would no longer read "apply".
    command = "xxxxx";
    EXPECT_STREQ(first->getActionCommand(), "apply");
    ActionEvent copy(*first);
    ActionEvent assigned(nullptr, 1, 2, nullptr);
    EXPECT_EQ(assigned.getActionCommand(), nullptr);
    // Assigns over an event whose command is null, so assignment has to cope with having no old
    // text to replace.
    assigned = *first;
    // Had the copies shared the text owned by first, they would be left with a dangling pointer
    // here.
    delete first;
    EXPECT_STREQ(copy.getActionCommand(), "apply");
    EXPECT_STREQ(assigned.getActionCommand(), "apply");
    EXPECT_EQ(copy.getId(), ACTION_EVENT);
}

TEST(MouseEvent, ButtonFromTheLowestButtonBit)
{
    struct Case {
        uint32_t modifiers;
        MouseButton button;
    };
    // When several buttons are down the lowest numbered one wins, so buttons 1 and 3 together give
    // button 1. Keyboard modifiers never count as a button, and neither do the bits in 0xffffff80,
    // which begin at bit 7, just above the seven known modifiers.
    const Case cases[] = {
        {0, MOUSE_BUTTON_NONE},
        {EVENT_MODIFIER_BUTTON1 | EVENT_MODIFIER_BUTTON3, MOUSE_BUTTON1},
        {EVENT_MODIFIER_BUTTON2 | EVENT_MODIFIER_BUTTON3, MOUSE_BUTTON2},
        {EVENT_MODIFIER_BUTTON3 | EVENT_MODIFIER_SHIFT, MOUSE_BUTTON3},
        {EVENT_MODIFIER_ALT | EVENT_MODIFIER_CONTROL | EVENT_MODIFIER_META | EVENT_MODIFIER_SHIFT, MOUSE_BUTTON_NONE},
        {0xffffff80u, MOUSE_BUTTON_NONE},
    };
    for (const Case& c : cases) {
        MouseEvent event(nullptr, MOUSE_EVENT_TYPE_PRESSED, 0, c.modifiers, 0, 0, 1, false);
        EXPECT_EQ(event.getButton(), c.button) << c.modifiers;
    }
}

TEST(MouseEvent, PointTranslatesInDoubles)
{
    MouseEvent event(nullptr, MOUSE_EVENT_TYPE_DRAGGED, 0, 0, 10, -4, 2, true);
    // Adds the offsets to the position: 10 - 15 = -5 and -4 + 3 = -1. The integer getters and the
    // double valued point must agree on the result.
    event.translatePoint(-15, 3);
    EXPECT_EQ(event.getX(), -5);
    EXPECT_EQ(event.getY(), -1);
    EXPECT_EQ(event.getPoint().x, -5.0);
    EXPECT_EQ(event.getClickCount(), 2u);
    EXPECT_TRUE(event.isPopupTrigger());
}

TEST(MouseWheelEvent, UnitsToScrollAndFixedFields)
{
    // The constructor takes no id, click count or popup flag; the expectations below fix what the
    // event reports for them. The units are the product of the last two arguments, 3 * -2 = -6.
    MouseWheelEvent event(nullptr, 0, 0, 5, 6, SCROLL_TYPE_WHEEL, 3, -2);
    EXPECT_EQ(event.getUnitsToScroll(), -6);
    EXPECT_EQ(event.getClickCount(), 1u);
    EXPECT_FALSE(event.isPopupTrigger());
    EXPECT_EQ(event.getId(), uint32_t{MOUSE_EVENT_TYPE_WHEEL});
    EXPECT_EQ(event.getScrollType(), SCROLL_TYPE_WHEEL);
}

// Signed overflow is undefined in C++, so the product has to be formed in a wider type or checked
// beforehand. INT32_MAX * 3 is clamped to INT32_MAX and INT32_MIN * 2 to INT32_MIN.
TEST(MouseWheelEvent, UnitsToScrollSaturateInsteadOfOverflowing)
{
    MouseWheelEvent up(nullptr, 0, 0, 0, 0, SCROLL_TYPE_BLOCK, INT32_MAX, 3);
    MouseWheelEvent down(nullptr, 0, 0, 0, 0, SCROLL_TYPE_BLOCK, INT32_MIN, 2);
    EXPECT_EQ(up.getUnitsToScroll(), INT32_MAX);
    EXPECT_EQ(down.getUnitsToScroll(), INT32_MIN);
}

TEST(FocusEvent, OppositeIsNotRetained)
{
    auto* source = new Probe;
    auto* opposite = new Probe;
    FocusEvent event(source, FOCUS_EVENT_TYPE_LOST, true, opposite);
    // Still only the test's reference: unlike the source, the opposite component is a borrowed
    // pointer, valid only while someone else keeps that component alive.
    EXPECT_EQ(opposite->getRefCount(), 1);
    EXPECT_EQ(event.getOppositeComponent(), opposite);
    EXPECT_TRUE(event.isTemporary());
    // The short constructor means a permanent focus change with no known opposite.
    FocusEvent plain(source, FOCUS_EVENT_TYPE_GAINED);
    EXPECT_FALSE(plain.isTemporary());
    EXPECT_EQ(plain.getOppositeComponent(), nullptr);
    // This destroys the opposite component, so event.getOppositeComponent() must not be used after
    // this line.
    util::release(opposite);
    util::release(source);
}

// Records the x of each press, so a single check shows both how often the callback ran and which
// event it received.
struct PressOnly : MouseAdapter {
    void mousePressed(MouseEvent& event) override { pressedAt.push_back(event.getX()); }
    std::vector<int32_t> pressedAt;
};

struct MoveOnly : MouseMotionAdapter {
    void mouseMoved(MouseEvent&) override { ++moves; }
    int moves = 0;
};

TEST(Adapters, OverrideOnlyWhatIsNeeded)
{
    PressOnly press;
    // Calling through the interface makes virtual dispatch choose between the override and the
    // adapter's own version, as it would for a registered listener.
    MouseListener& listener = press;
    MouseEvent event(nullptr, MOUSE_EVENT_TYPE_PRESSED, 0, EVENT_MODIFIER_BUTTON1, 7, 8, 1, false);
    listener.mouseClicked(event);
    listener.mouseEntered(event);
    listener.mouseExited(event);
    listener.mouseReleased(event);
    listener.mousePressed(event);
    // Exactly one entry, the event's x of 7, shows that the four other callbacks did not end up in
    // mousePressed.
    EXPECT_EQ(press.pressedAt, std::vector<int32_t>{7});
    EXPECT_FALSE(event.isConsumed());

    MoveOnly move;
    MouseMotionListener& motion = move;
    motion.mouseDragged(event);
    motion.mouseMoved(event);
    // The drag went to the adapter's own version, so only the move was counted.
    EXPECT_EQ(move.moves, 1);
}

} // namespace
