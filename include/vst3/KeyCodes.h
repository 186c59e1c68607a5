/*
 * Numbers the non-character keys and the modifier bits as 16-bit values, matching the int16
 * arguments of the key callbacks.
 */
#pragma once

// Virtual key codes and modifier bits that IPlugView::onKeyDown / onKeyUp carry.

#include "vst3/FUnknown.h"

namespace Steinberg {

// Only the first value is written out and the rest count up from it, so inserting or moving an
// entry renumbers all that follow. Zero names no key.
enum VirtualKeyCodes : int16 {
    KEY_BACK = 1,
    KEY_TAB,
    KEY_CLEAR,
    KEY_RETURN,
    KEY_PAUSE,
    KEY_ESCAPE,
    KEY_SPACE,
    KEY_NEXT,
    KEY_END,
    KEY_HOME,
    KEY_LEFT,
    KEY_UP,
    KEY_RIGHT,
    KEY_DOWN,
    KEY_PAGEUP,
    KEY_PAGEDOWN,
    KEY_SELECT,
    KEY_PRINT,
    KEY_ENTER,
    KEY_SNAPSHOT,
    KEY_INSERT,
    KEY_DELETE,
    KEY_HELP,
    KEY_NUMPAD0,
    KEY_NUMPAD1,
    KEY_NUMPAD2,
    KEY_NUMPAD3,
    KEY_NUMPAD4,
    KEY_NUMPAD5,
    KEY_NUMPAD6,
    KEY_NUMPAD7,
    KEY_NUMPAD8,
    KEY_NUMPAD9,
    KEY_MULTIPLY,
    KEY_ADD,
    KEY_SEPARATOR,
    KEY_SUBTRACT,
    KEY_DECIMAL,
    KEY_DIVIDE,
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
    KEY_NUMLOCK,
    KEY_SCROLL,
    KEY_SHIFT,
    KEY_CONTROL,
    KEY_ALT,
    KEY_EQUALS,
};

// Single bits to be tested with a mask, as several may be set: shift with control is 1 | 8 = 9.
enum KeyModifier : int16 {
    kShiftKey = 1 << 0,
    kAlternateKey = 1 << 1,
    kCommandKey = 1 << 2,
    kControlKey = 1 << 3,
};

// Spot checks along the sequence that catch an entry added or lost before them.
static_assert(KEY_NUMPAD0 == 24 && KEY_F1 == 40 && KEY_NUMLOCK == 52 && KEY_EQUALS == 57);

} // namespace Steinberg
