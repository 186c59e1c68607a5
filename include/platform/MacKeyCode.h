#pragma once

#include <cstdint>

namespace platform {

// The macOS virtual key codes (ANSI layout) that the toolkit identifies keys by, and their
// translation from X11 key syms. Ctrl plays the Command key's role: the Control keys give
// KEY_APPLE and the Super keys the Control key codes, as the modifier bits do (PeerEvent).
class MacKeyCode {
public:
    static constexpr int32_t NONE = 255;

    static constexpr int32_t KEY_TAB = 48;
    static constexpr int32_t KEY_RETURN = 36;
    static constexpr int32_t KEY_CAPS_LOCK = 57;
    static constexpr int32_t KEY_ESCAPE = 53;
    static constexpr int32_t KEY_SPACE = 49;
    static constexpr int32_t KEY_BACKSPACE = 51;
    static constexpr int32_t KEY_PAGE_UP = 116;
    static constexpr int32_t KEY_PAGE_DOWN = 121;
    static constexpr int32_t KEY_END = 119;
    static constexpr int32_t KEY_HOME = 115;
    static constexpr int32_t KEY_LEFT = 123;
    static constexpr int32_t KEY_UP = 126;
    static constexpr int32_t KEY_RIGHT = 124;
    static constexpr int32_t KEY_DOWN = 125;
    static constexpr int32_t KEY_INSERT = 114;
    static constexpr int32_t KEY_DELETE = 117;
    static constexpr int32_t KEY_NUM_LOCK = 71;
    static constexpr int32_t KEY_SCROLL = 145;

    static constexpr int32_t KEY_F1 = 122;
    static constexpr int32_t KEY_F2 = 120;
    static constexpr int32_t KEY_F3 = 99;
    static constexpr int32_t KEY_F4 = 118;
    static constexpr int32_t KEY_F5 = 96;
    static constexpr int32_t KEY_F6 = 97;
    static constexpr int32_t KEY_F7 = 98;
    static constexpr int32_t KEY_F8 = 100;
    static constexpr int32_t KEY_F9 = 101;
    static constexpr int32_t KEY_F10 = 109;
    static constexpr int32_t KEY_F11 = 103;
    static constexpr int32_t KEY_F12 = 111;
    static constexpr int32_t KEY_F13 = 105;
    static constexpr int32_t KEY_F14 = 107;
    static constexpr int32_t KEY_F15 = 113;
    static constexpr int32_t KEY_F16 = 106;

    static constexpr int32_t KEY_LEFT_SHIFT = 56;
    static constexpr int32_t KEY_RIGHT_SHIFT = 60;
    static constexpr int32_t KEY_LEFT_CONTROL = 59;
    static constexpr int32_t KEY_RIGHT_CONTROL = 62;
    static constexpr int32_t KEY_LEFT_ALT = 58;
    static constexpr int32_t KEY_RIGHT_ALT = 61;
    static constexpr int32_t KEY_APPLE = 55;

    static constexpr int32_t KEY_1 = 18;
    static constexpr int32_t KEY_2 = 19;
    static constexpr int32_t KEY_3 = 20;
    static constexpr int32_t KEY_4 = 21;
    static constexpr int32_t KEY_5 = 23;
    static constexpr int32_t KEY_6 = 22;
    static constexpr int32_t KEY_7 = 26;
    static constexpr int32_t KEY_8 = 28;
    static constexpr int32_t KEY_9 = 25;
    static constexpr int32_t KEY_0 = 29;

    static constexpr int32_t KEY_A = 0;
    static constexpr int32_t KEY_B = 11;
    static constexpr int32_t KEY_C = 8;
    static constexpr int32_t KEY_D = 2;
    static constexpr int32_t KEY_E = 14;
    static constexpr int32_t KEY_F = 3;
    static constexpr int32_t KEY_G = 5;
    static constexpr int32_t KEY_H = 4;
    static constexpr int32_t KEY_I = 34;
    static constexpr int32_t KEY_J = 38;
    static constexpr int32_t KEY_K = 40;
    static constexpr int32_t KEY_L = 37;
    static constexpr int32_t KEY_M = 46;
    static constexpr int32_t KEY_N = 45;
    static constexpr int32_t KEY_O = 31;
    static constexpr int32_t KEY_P = 35;
    static constexpr int32_t KEY_Q = 12;
    static constexpr int32_t KEY_R = 15;
    static constexpr int32_t KEY_S = 1;
    static constexpr int32_t KEY_T = 17;
    static constexpr int32_t KEY_U = 32;
    static constexpr int32_t KEY_V = 9;
    static constexpr int32_t KEY_W = 13;
    static constexpr int32_t KEY_X = 7;
    static constexpr int32_t KEY_Y = 16;
    static constexpr int32_t KEY_Z = 6;

    static constexpr int32_t KEY_MINUS = 27;
    static constexpr int32_t KEY_EQUAL = 24;
    static constexpr int32_t KEY_LEFT_BRACKET = 33;
    static constexpr int32_t KEY_RIGHT_BRACKET = 30;
    static constexpr int32_t KEY_BACKWARD_SLASH = 42;
    static constexpr int32_t KEY_SEMICOLON = 41;
    static constexpr int32_t KEY_QUOTE = 39;
    static constexpr int32_t KEY_COMMA = 43;
    static constexpr int32_t KEY_PERIOD = 47;
    static constexpr int32_t KEY_FORWARD_SLASH = 44;
    static constexpr int32_t KEY_GRAVE = 50;

    // The key code of an X11 key sym (the unshifted sym of the key, level 0 of the first group),
    // NONE for keys without one (keypad, media and unknown keys).
    static int32_t fromKeySym(uint32_t keySym);
    // Whether the sym is a modifier key (shift, lock, control, alt, meta, super, hyper, level
    // shifts, Num Lock): alone, such keys send no key event, as on macOS.
    static bool isModifierKeySym(uint32_t keySym);
};

} // namespace platform
