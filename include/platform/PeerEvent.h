#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/InputCodes.h"

namespace platform {

// An input event of a peer view, already translated: macOS key codes (MacKeyCode), the toolkit's
// modifier bits and event ids. The numbers are the toolkit's own (InputCodes.h), so its native
// view maps them one to one.
struct PeerEvent {
// The ids a peer sends, named as PeerEvent's own; the toolkit's other ids expand to nothing.
#define PLATFORM_PEER_EVENT_ID_PEER(name, id) name = id,
#define PLATFORM_PEER_EVENT_ID_TOOLKIT(name, id)
#define PLATFORM_PEER_KEY_EVENT_ID(name, id, origin) PLATFORM_PEER_EVENT_ID_##origin(KEY_##name, id)
#define PLATFORM_PEER_MOUSE_EVENT_ID(name, id, origin) PLATFORM_PEER_EVENT_ID_##origin(MOUSE_##name, id)
#define PLATFORM_PEER_MODIFIER(name, bit) MODIFIER_##name = bit,

    // Event ids.
    enum Type : uint32_t {
        PLATFORM_KEY_EVENT_IDS(PLATFORM_PEER_KEY_EVENT_ID)
        PLATFORM_MOUSE_EVENT_IDS(PLATFORM_PEER_MOUSE_EVENT_ID)
    };

    // Modifier bits. Ctrl gives META (the Command key's role), so copy and paste work; the Super
    // key gives CONTROL.
    enum Modifier : uint32_t {
        PLATFORM_MODIFIERS(PLATFORM_PEER_MODIFIER)
    };

#undef PLATFORM_PEER_EVENT_ID_PEER
#undef PLATFORM_PEER_EVENT_ID_TOOLKIT
#undef PLATFORM_PEER_KEY_EVENT_ID
#undef PLATFORM_PEER_MOUSE_EVENT_ID
#undef PLATFORM_PEER_MODIFIER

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
