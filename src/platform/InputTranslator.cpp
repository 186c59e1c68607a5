/*
 * Turns one native input into zero, one or two client events. m_dragButton holds the button that
 * went down and is 0 between drags; presses, releases and motion are read against it, so a second
 * button is ignored until the first is up. On motion and on button presses other than the wheel's,
 * endLostDrag() runs first to supply a release that never arrived. The click count found at the
 * press is kept for the matching release.
 */
#include "platform/InputTranslator.h"

#include <algorithm>
#include <cstring>

#include "platform/MacKeyCode.h"

namespace platform {

namespace {

// Wheel steps arrive as presses of buttons 4 and 5, as in X11.
constexpr uint32_t WHEEL_UP = 4;
constexpr uint32_t WHEEL_DOWN = 5;

// The modifier bit of a button's presses and releases; 0 for buttons that give none.
uint32_t buttonModifier(uint32_t button)
{
    switch (button) {
    case 1: return PeerEvent::MODIFIER_BUTTON1;
    case 2: return PeerEvent::MODIFIER_BUTTON2;
    case 3: return PeerEvent::MODIFIER_BUTTON3;
    default: return 0;
    }
}

// The state bit that holds a button down; 0 for others.
uint32_t buttonState(uint32_t button)
{
    switch (button) {
    case 1: return NativeInput::STATE_BUTTON1;
    case 2: return NativeInput::STATE_BUTTON2;
    case 3: return NativeInput::STATE_BUTTON3;
    default: return 0;
    }
}

PeerEvent pointerEvent(PeerEvent::Type type, const NativeInput& input, double when, uint32_t modifiers)
{
    PeerEvent event;
    event.type = type;
    event.when = when;
    event.modifiers = modifiers;
    event.x = input.x;
    event.y = input.y;
    return event;
}

} // namespace

// Control becomes META and Super becomes CONTROL, in line with the key table in MacKeyCode:
// Shift+Control yields MODIFIER_SHIFT | MODIFIER_META.
uint32_t InputTranslator::modifiersOf(uint32_t state)
{
    uint32_t modifiers = 0;
    if ((state & NativeInput::STATE_SHIFT) != 0) {
        modifiers |= PeerEvent::MODIFIER_SHIFT;
    }
    if ((state & NativeInput::STATE_CONTROL) != 0) {
        modifiers |= PeerEvent::MODIFIER_META;
    }
    if ((state & NativeInput::STATE_ALT) != 0) {
        modifiers |= PeerEvent::MODIFIER_ALT;
    }
    if ((state & NativeInput::STATE_SUPER) != 0) {
        modifiers |= PeerEvent::MODIFIER_CONTROL;
    }
    return modifiers;
}

// Example: button 1 drags and its release is missed; a motion whose state lacks STATE_BUTTON1 then
// yields MOUSE_RELEASED in events[0] and MOUSE_MOVED in events[1]. The release takes the position
// of that later input.
size_t InputTranslator::endLostDrag(const NativeInput& input, double when, PeerEvent* events)
{
    if (m_dragButton == 0 || (input.state & buttonState(m_dragButton)) != 0) {
        return 0;
    }
    events[0] = pointerEvent(PeerEvent::MOUSE_RELEASED, input, when,
        modifiersOf(input.state) | buttonModifier(m_dragButton));
    events[0].clickCount = m_dragClickCount;
    m_dragButton = 0;
    return 1;
}

size_t InputTranslator::translate(const NativeInput& input, double when, PeerEvent* events)
{
    const uint32_t modifiers = modifiersOf(input.state);
    switch (input.type) {
    case NativeInput::BUTTON_PRESS: {
        // Handled before the drag logic, so scrolling during a drag does not disturb it.
        if (input.button == WHEEL_UP || input.button == WHEEL_DOWN) {
            events[0] = pointerEvent(PeerEvent::MOUSE_WHEEL, input, when, modifiers);
            events[0].deltaY = input.button == WHEEL_UP ? 1.0 : -1.0;
            return 1;
        }
        if (buttonModifier(input.button) == 0) {
            return 0;
        }
        const size_t count = endLostDrag(input, when, events);
        if (m_dragButton != 0) {
            return count; // another button while one drags: ignored
        }
        m_dragButton = input.button;
        m_dragClickCount = m_clicks.press(input.button, input.x, input.y, input.time);
        events[count] = pointerEvent(PeerEvent::MOUSE_PRESSED, input, when, modifiers | buttonModifier(input.button));
        events[count].clickCount = m_dragClickCount;
        return count + 1;
    }
    case NativeInput::BUTTON_RELEASE: {
        // The second test stops a release of button 0 from matching the idle value.
        if (input.button != m_dragButton || m_dragButton == 0) {
            return 0;
        }
        events[0] = pointerEvent(PeerEvent::MOUSE_RELEASED, input, when, modifiers | buttonModifier(input.button));
        events[0].clickCount = m_dragClickCount;
        m_dragButton = 0;
        return 1;
    }
    case NativeInput::MOTION: {
        const size_t count = endLostDrag(input, when, events);
        events[count] = pointerEvent(m_dragButton != 0 ? PeerEvent::MOUSE_DRAGGED : PeerEvent::MOUSE_MOVED, input,
            when, modifiers);
        return count + 1;
    }
    case NativeInput::KEY_PRESS:
    case NativeInput::KEY_RELEASE: {
        // Modifier keys give no event of their own; they show only in the modifiers of other
        // events.
        if (MacKeyCode::isModifierKeySym(input.keySym)) {
            return 0;
        }
        PeerEvent& event = events[0];
        event = PeerEvent();
        event.type = input.type == NativeInput::KEY_PRESS ? PeerEvent::KEY_PRESSED : PeerEvent::KEY_RELEASED;
        event.when = when;
        event.modifiers = modifiers;
        // NONE for a keysym without a code; the event is still produced, with its text on a press.
        event.keyCode = MacKeyCode::fromKeySym(input.keySym);
        if (input.type == NativeInput::KEY_PRESS) {
            // Capped by both text limits, whatever length the input claims, before it is used as
            // the copy size.
            event.textLength = std::min({input.textLength, PeerEvent::MAX_TEXT, NativeInput::MAX_TEXT});
            std::memcpy(event.text, input.text, event.textLength);
        }
        return 1;
    }
    }
    return 0;
}

} // namespace platform
