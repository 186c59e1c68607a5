#pragma once

#include <cstdint>

#include "platform/InputCodes.h"

namespace platform {

// The macOS virtual key codes (ANSI layout) that the toolkit identifies keys by (InputCodes.h), and
// their translation from X11 key syms. Ctrl plays the Command key's role: the Control keys give
// KEY_APPLE and the Super keys the Control key codes, as the modifier bits do (PeerEvent).
class MacKeyCode {
public:
    static constexpr int32_t NONE = PLATFORM_NO_KEY_CODE;

#define PLATFORM_MAC_KEY_CODE(name, code) static constexpr int32_t name = code;
    PLATFORM_KEY_CODES(PLATFORM_MAC_KEY_CODE)
#undef PLATFORM_MAC_KEY_CODE

    // The key code of an X11 key sym (the unshifted sym of the key, level 0 of the first group),
    // NONE for keys without one (keypad, media and unknown keys).
    static int32_t fromKeySym(uint32_t keySym);
    // Whether the sym is a modifier key (shift, lock, control, alt, meta, super, hyper, level
    // shifts, Num Lock): alone, such keys send no key event, as on macOS.
    static bool isModifierKeySym(uint32_t keySym);
};

} // namespace platform
