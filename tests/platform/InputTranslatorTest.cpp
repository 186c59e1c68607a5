/*
 * Builds native input records by hand, puts them through a translator and checks the events that
 * come out. Small builders fill the record, and run translates it at a fixed time and returns just
 * the events written. The translator remembers which button is dragging from one call to the next,
 * so the order of the run calls inside a test is part of what it checks. Where a case must begin
 * without a drag, it makes its own translator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <X11/keysym.h>

#include "platform/InputTranslator.h"

namespace {

using platform::InputTranslator;
using platform::NativeInput;
using platform::PeerEvent;

// The state is the mask from before the event, as X11 reports it: a press of button 1 comes
// without STATE_BUTTON1, and its release still has it. Callers must keep to this, because the
// translator compares the mask with the drag it remembers.
NativeInput button(NativeInput::Type type, uint32_t number, double x, double y, uint32_t state = 0, double time = 0.0)
{
    NativeInput input;
    input.type = type;
    input.button = number;
    input.x = x;
    input.y = y;
    input.state = state;
    // Stays 0 in these tests while the events are expected to carry 7, so the event time has to
    // come from the argument of translate, not from the input.
    input.time = time;
    return input;
}

NativeInput motion(double x, double y, uint32_t state)
{
    // A motion names no button, hence the 0; which buttons are held shows only in the state bits.
    return button(NativeInput::MOTION, 0, x, y, state);
}

NativeInput key(NativeInput::Type type, uint32_t keySym, const char* text, uint32_t state = 0)
{
    NativeInput input;
    input.type = type;
    input.keySym = keySym;
    input.state = state;
    input.textLength = std::strlen(text);
    // Copies the bytes without the terminating zero and without a bound, so a caller's text must
    // fit the array. The longest used here has 7 bytes.
    std::memcpy(input.text, text, input.textLength);
    return input;
}

// Translates one input at time 7 and answers its events.
std::vector<PeerEvent> run(InputTranslator& translator, const NativeInput& input)
{
    PeerEvent events[InputTranslator::MAX_EVENTS];
    const size_t count = translator.translate(input, 7.0, events);
    // Copies only the events that were written, so ignored input gives an empty vector. The
    // longest result expected here is two events.
    return {events, events + count};
}

TEST(InputTranslatorTest, ModifierBits)
{
    struct Case {
        uint32_t state;
        uint32_t modifiers;
    };
    // Lock and held buttons give no modifier. The last row spells its sum, 113, in plain numbers,
    // so it also fails when the value of a modifier constant changes, which the rows with names on
    // both sides would not notice.
    const Case cases[] = {
        {0, 0},
        {NativeInput::STATE_SHIFT, PeerEvent::MODIFIER_SHIFT},
        {NativeInput::STATE_CONTROL, PeerEvent::MODIFIER_META}, // Ctrl is Command: copy and paste
        {NativeInput::STATE_ALT, PeerEvent::MODIFIER_ALT},
        {NativeInput::STATE_SUPER, PeerEvent::MODIFIER_CONTROL},
        {NativeInput::STATE_LOCK, 0},
        {NativeInput::STATE_BUTTON1 | NativeInput::STATE_BUTTON3, 0},
        {NativeInput::STATE_SHIFT | NativeInput::STATE_CONTROL | NativeInput::STATE_ALT | NativeInput::STATE_SUPER,
            1u + 16u + 32u + 64u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputTranslator::modifiersOf(c.state), c.modifiers) << "state " << c.state;
    }
}

// Sends the same press, two drags, release and plain motion for each button, with Shift held
// throughout to show that modifiers pass through every step.
TEST(InputTranslatorTest, PressDragsAndReleaseOfEachButton)
{
    struct Case {
        uint32_t button;
        uint32_t state;
        uint32_t bit;
    };
    const Case cases[] = {
        {1, NativeInput::STATE_BUTTON1, PeerEvent::MODIFIER_BUTTON1},
        {2, NativeInput::STATE_BUTTON2, PeerEvent::MODIFIER_BUTTON2},
        {3, NativeInput::STATE_BUTTON3, PeerEvent::MODIFIER_BUTTON3},
    };
    for (const Case& c : cases) {
        InputTranslator translator;
        const uint32_t shift = NativeInput::STATE_SHIFT;
        auto pressed = run(translator, button(NativeInput::BUTTON_PRESS, c.button, 10, 20, shift));
        auto drag1 = run(translator, motion(15, 25, shift | c.state));
        auto drag2 = run(translator, motion(300, -4, shift | c.state));
        auto released = run(translator, button(NativeInput::BUTTON_RELEASE, c.button, 301, -5, shift | c.state));
        auto moved = run(translator, motion(302, -6, shift));

        ASSERT_EQ(pressed.size(), 1u);
        EXPECT_EQ(pressed[0].type, PeerEvent::MOUSE_PRESSED);
        // The press state holds only Shift, so the button bit must be derived from the button
        // number.
        EXPECT_EQ(pressed[0].modifiers, PeerEvent::MODIFIER_SHIFT | c.bit);
        EXPECT_EQ(pressed[0].clickCount, 1u);
        EXPECT_EQ(pressed[0].x, 10.0);
        EXPECT_EQ(pressed[0].y, 20.0);
        EXPECT_EQ(pressed[0].when, 7.0);
        for (const auto& drag : {drag1, drag2}) {
            ASSERT_EQ(drag.size(), 1u);
            EXPECT_EQ(drag[0].type, PeerEvent::MOUSE_DRAGGED);
            EXPECT_EQ(drag[0].modifiers, PeerEvent::MODIFIER_SHIFT); // drags carry no button bit
            EXPECT_EQ(drag[0].clickCount, 0u);
        }
        EXPECT_EQ(drag2[0].x, 300.0); // outside the view: the grab keeps the drag
        EXPECT_EQ(drag2[0].y, -4.0);
        ASSERT_EQ(released.size(), 1u);
        EXPECT_EQ(released[0].type, PeerEvent::MOUSE_RELEASED);
        EXPECT_EQ(released[0].modifiers, PeerEvent::MODIFIER_SHIFT | c.bit);
        EXPECT_EQ(released[0].clickCount, 1u);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].type, PeerEvent::MOUSE_MOVED);
        // 0 means that no drag is going on; the release cleared it.
        EXPECT_EQ(translator.getDragButton(), 0u);
    }
}

// The first button pressed owns the drag until its own release. Button 3 going down and up in
// between gives no events and must not end the drag of button 1.
TEST(InputTranslatorTest, OtherButtonsDuringADragAreIgnored)
{
    InputTranslator translator;
    run(translator, button(NativeInput::BUTTON_PRESS, 1, 5, 5));
    EXPECT_TRUE(run(translator, button(NativeInput::BUTTON_PRESS, 3, 6, 6, NativeInput::STATE_BUTTON1)).empty());
    EXPECT_TRUE(run(translator, button(NativeInput::BUTTON_RELEASE, 3, 6, 6, NativeInput::STATE_BUTTON1 | NativeInput::STATE_BUTTON3)).empty());
    auto released = run(translator, button(NativeInput::BUTTON_RELEASE, 1, 7, 7, NativeInput::STATE_BUTTON1));
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].modifiers, PeerEvent::MODIFIER_BUTTON1);
    // A release without its press (pressed elsewhere) gives nothing.
    EXPECT_TRUE(run(translator, button(NativeInput::BUTTON_RELEASE, 1, 7, 7, NativeInput::STATE_BUTTON1)).empty());
}

TEST(InputTranslatorTest, ADragWhoseReleaseWasLostEndsAtTheNextPressOrMotion)
{
    {
        InputTranslator translator;
        run(translator, button(NativeInput::BUTTON_PRESS, 1, 5, 5));
        // The state before this press no longer holds button 1: its release went elsewhere.
        auto events = run(translator, button(NativeInput::BUTTON_PRESS, 1, 40, 50));
        // One press gives two events: first the release that never arrived, then the new press.
        // The receiver so sees presses and releases in pairs.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].type, PeerEvent::MOUSE_RELEASED);
        EXPECT_EQ(events[0].modifiers, PeerEvent::MODIFIER_BUTTON1);
        EXPECT_EQ(events[1].type, PeerEvent::MOUSE_PRESSED);
        EXPECT_EQ(events[1].x, 40.0);
    }
    {
        InputTranslator translator;
        run(translator, button(NativeInput::BUTTON_PRESS, 3, 5, 5));
        // The state is 0 although button 3 is remembered as dragging, so this motion closes the
        // drag first and then counts as a move, not a drag.
        auto events = run(translator, motion(8, 9, 0));
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].type, PeerEvent::MOUSE_RELEASED);
        EXPECT_EQ(events[0].modifiers, PeerEvent::MODIFIER_BUTTON3);
        EXPECT_EQ(events[1].type, PeerEvent::MOUSE_MOVED);
        EXPECT_EQ(translator.getDragButton(), 0u);
    }
}

TEST(InputTranslatorTest, WheelButtons)
{
    InputTranslator translator;
    auto up = run(translator, button(NativeInput::BUTTON_PRESS, 4, 3, 4, NativeInput::STATE_CONTROL));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, PeerEvent::MOUSE_WHEEL);
    EXPECT_EQ(up[0].deltaY, 1.0);
    EXPECT_EQ(up[0].modifiers, PeerEvent::MODIFIER_META);
    EXPECT_EQ(up[0].x, 3.0);
    auto down = run(translator, button(NativeInput::BUTTON_PRESS, 5, 3, 4));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].deltaY, -1.0);
    // X11 sends a press and a release for each wheel step. Only the press counts, or one step
    // would scroll twice.
    for (uint32_t number : {4u, 5u}) {
        EXPECT_TRUE(run(translator, button(NativeInput::BUTTON_RELEASE, number, 3, 4)).empty());
    }
    for (uint32_t number : {6u, 7u, 8u, 9u, 0u}) {
        EXPECT_TRUE(run(translator, button(NativeInput::BUTTON_PRESS, number, 3, 4)).empty()) << number;
        EXPECT_TRUE(run(translator, button(NativeInput::BUTTON_RELEASE, number, 3, 4)).empty()) << number;
    }
    // The wheel turns during a drag too, without ending it.
    run(translator, button(NativeInput::BUTTON_PRESS, 1, 0, 0));
    // The state must hold button 1 here; without it the translator would take the release as lost
    // and end the drag.
    EXPECT_EQ(run(translator, button(NativeInput::BUTTON_PRESS, 5, 0, 0, NativeInput::STATE_BUTTON1)).size(), 1u);
    EXPECT_EQ(translator.getDragButton(), 1u);
}

TEST(InputTranslatorTest, Keys)
{
    InputTranslator translator;
    auto a = run(translator, key(NativeInput::KEY_PRESS, XK_a, "a"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].type, PeerEvent::KEY_PRESSED);
    // 0 is the real code of the A key, not a sign that no code was found.
    EXPECT_EQ(a[0].keyCode, 0);
    EXPECT_STREQ(a[0].text, "a");
    EXPECT_EQ(a[0].textLength, 1u);
    EXPECT_EQ(a[0].when, 7.0);

    // With Ctrl held the text is a control character, so the key code 8 has to come from the key
    // sym.
    auto copy = run(translator, key(NativeInput::KEY_PRESS, XK_c, "\x03", NativeInput::STATE_CONTROL));
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].keyCode, 8);
    EXPECT_EQ(copy[0].modifiers, PeerEvent::MODIFIER_META);

    auto released = run(translator, key(NativeInput::KEY_RELEASE, XK_a, "a"));
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].type, PeerEvent::KEY_RELEASED);
    // The input did have text, but a release drops it, so a character is not delivered twice.
    EXPECT_EQ(released[0].textLength, 0u);

    auto keypad = run(translator, key(NativeInput::KEY_PRESS, XK_KP_5, "5"));
    ASSERT_EQ(keypad.size(), 1u);
    // A keypad key has no code of its own and gets 255; the text alone tells what was typed.
    EXPECT_EQ(keypad[0].keyCode, 255);
    EXPECT_STREQ(keypad[0].text, "5");

    // Text longer than the event holds is cut, never overrun.
    NativeInput longText = key(NativeInput::KEY_PRESS, XK_a, "abcdefg");
    auto cut = run(translator, longText);
    EXPECT_EQ(cut[0].textLength, PeerEvent::MAX_TEXT);
    // The length now claims far more than the input array holds, so the translator must bound the
    // copy itself and not rely on this field.
    longText.textLength = 1000;
    EXPECT_LE(run(translator, longText)[0].textLength, PeerEvent::MAX_TEXT);

    // Modifier keys alone send nothing, as on macOS.
    for (uint32_t keySym : {XK_Shift_L, XK_Control_R, XK_Alt_L, XK_Super_L, XK_Caps_Lock}) {
        EXPECT_TRUE(run(translator, key(NativeInput::KEY_PRESS, keySym, "")).empty());
        EXPECT_TRUE(run(translator, key(NativeInput::KEY_RELEASE, keySym, "")).empty());
    }
}

} // namespace
