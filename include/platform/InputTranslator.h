#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ClickCounter.h"
#include "platform/NativeInput.h"
#include "platform/PeerEvent.h"

namespace platform {

// Turns native input into peer events, the part that every back end shares:
// - modifiers: Shift gives SHIFT, Ctrl META, Alt ALT, Super CONTROL; presses and releases add
//   their button's bit (BUTTON1 left, BUTTON2 middle, BUTTON3 right), motion adds none;
// - a press starts a drag of its button: motion gives DRAGGED until that button's release, and
//   other buttons are ignored meanwhile (the window system keeps the pointer grabbed for us, so
//   no tracking loop is needed); a drag whose release was lost (the state no longer holds its
//   button) ends with a RELEASED made at the next press or motion;
// - click counts by ClickCounter, carried by the press and its release;
// - buttons 4 and 5 give wheel events of +1 and -1; their releases and buttons above 5 give
//   nothing;
// - key events carry the macOS key code and the characters as the X server gives them (Latin-1
//   bytes from XLookupString, at most MAX_TEXT); modifier keys alone give nothing.
// One per view; the thread that reads the view's events.
class InputTranslator {
public:
    static constexpr size_t MAX_EVENTS = 2;

    // Writes the peer events of one input to `events` and answers how many (0 to MAX_EVENTS).
    // `when` is the time stamp of the events, on the event clock.
    size_t translate(const NativeInput& input, double when, PeerEvent* events);

    // The modifier bits of a native state, without button bits.
    static uint32_t modifiersOf(uint32_t state);

    // The button of the drag in progress; 0 when none.
    uint32_t getDragButton() const { return m_dragButton; }

private:
    size_t endLostDrag(const NativeInput& input, double when, PeerEvent* events);

    ClickCounter m_clicks;
    uint32_t m_dragButton = 0;
    uint32_t m_dragClickCount = 0;
};

} // namespace platform
