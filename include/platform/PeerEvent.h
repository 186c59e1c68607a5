#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// An input event of a peer view, already translated: macOS key codes (MacKeyCode), the toolkit's
// modifier bits and event ids. The numbers equal the toolkit's own, so its native view maps them
// one to one.
struct PeerEvent {
    // Event ids.
    enum Type : uint32_t {
        KEY_PRESSED = 16,
        KEY_RELEASED = 17,
        MOUSE_DRAGGED = 20,
        MOUSE_MOVED = 23,
        MOUSE_PRESSED = 24,
        MOUSE_RELEASED = 25,
        MOUSE_WHEEL = 26,
    };

    // Modifier bits. Ctrl gives META (the Command key's role), so copy and paste work; the Super
    // key gives CONTROL.
    enum Modifier : uint32_t {
        MODIFIER_ALT = 1,
        MODIFIER_BUTTON1 = 2,
        MODIFIER_BUTTON2 = 4,
        MODIFIER_BUTTON3 = 8,
        MODIFIER_CONTROL = 16,
        MODIFIER_META = 32,
        MODIFIER_SHIFT = 64,
    };

    static constexpr size_t MAX_TEXT = 7;

    Type type = MOUSE_MOVED;
    // Seconds of the event clock.
    double when = 0.0;
    uint32_t modifiers = 0;
    // Pointer location in view coordinates (native points, origin top-left, y down).
    double x = 0.0;
    double y = 0.0;
    // Presses and releases: 1 for a single click, 2 for a double click, ...; 0 for the rest.
    uint32_t clickCount = 0;
    // Wheel: positive for a turn up (away from the user), in wheel steps.
    double deltaY = 0.0;
    // Keys: the macOS virtual key code (MacKeyCode::NONE when the key has none).
    int32_t keyCode = 0;
    // Keys: the characters the key produced in the current layout (Latin-1 bytes, NUL-terminated);
    // empty for releases.
    char text[MAX_TEXT + 1] = {};
    size_t textLength = 0;
};

} // namespace platform
