#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// One pointer or key event as a window system reports it, before translation (InputTranslator):
// X11's event kinds, button numbers, state bits and key syms. The X11 peer fills it from its
// events; tests inject it into the headless peer.
struct NativeInput {
    enum Type : uint32_t { BUTTON_PRESS, BUTTON_RELEASE, MOTION, KEY_PRESS, KEY_RELEASE };

    // State bits: modifiers and buttons held just before the event (X11's values).
    enum State : uint32_t {
        STATE_SHIFT = 1u << 0,
        STATE_LOCK = 1u << 1,
        STATE_CONTROL = 1u << 2,
        STATE_ALT = 1u << 3,   // Mod1
        STATE_SUPER = 1u << 6, // Mod4
        STATE_BUTTON1 = 1u << 8,
        STATE_BUTTON2 = 1u << 9,
        STATE_BUTTON3 = 1u << 10,
    };

    static constexpr size_t MAX_TEXT = 7;

    Type type = MOTION;
    // Pointer location in view coordinates (pixels, origin top-left, y down).
    double x = 0.0;
    double y = 0.0;
    uint32_t state = 0;
    // Presses and releases: 1 left, 2 middle, 3 right, 4 and 5 wheel up and down, 6 and up others.
    uint32_t button = 0;
    // Keys: the key's unshifted key sym, and the characters it produced (Latin-1).
    uint32_t keySym = 0;
    char text[MAX_TEXT + 1] = {};
    size_t textLength = 0;
    // Seconds on the window system's clock; only differences are used (click counting).
    double time = 0.0;
};

} // namespace platform
