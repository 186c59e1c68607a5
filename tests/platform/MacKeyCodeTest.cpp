/*
 * Checks two separate lookups on X11 key syms: one gives the macOS virtual key code, the other
 * tells whether the key is a modifier. Each test runs a table or list through one loop and prints
 * the failing key sym in hex. The answers are independent: Caps Lock, for example, has a code and
 * is a modifier too.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "platform/MacKeyCode.h"

namespace {

using platform::MacKeyCode;

struct SymCase {
    uint32_t keySym;
    int32_t code; // the macOS virtual key code (Apple's kVK_ values)
};

// The codes follow key positions, not the alphabet or the number order: A, S, D and F are 0 to 3,
// and 6 (0x16) comes before 5 (0x17).
TEST(MacKeyCodeTest, LettersDigitsAndPunctuationFollowTheAnsiLayout)
{
    const SymCase cases[] = {
        {XK_a, 0x00}, {XK_s, 0x01}, {XK_d, 0x02}, {XK_f, 0x03}, {XK_h, 0x04}, {XK_g, 0x05}, {XK_z, 0x06},
        {XK_x, 0x07}, {XK_c, 0x08}, {XK_v, 0x09}, {XK_b, 0x0B}, {XK_q, 0x0C}, {XK_w, 0x0D}, {XK_e, 0x0E},
        {XK_r, 0x0F}, {XK_y, 0x10}, {XK_t, 0x11}, {XK_o, 0x1F}, {XK_u, 0x20}, {XK_i, 0x22}, {XK_p, 0x23},
        {XK_l, 0x25}, {XK_j, 0x26}, {XK_k, 0x28}, {XK_n, 0x2D}, {XK_m, 0x2E},
        {XK_1, 0x12}, {XK_2, 0x13}, {XK_3, 0x14}, {XK_4, 0x15}, {XK_6, 0x16}, {XK_5, 0x17}, {XK_9, 0x19},
        {XK_7, 0x1A}, {XK_8, 0x1C}, {XK_0, 0x1D},
        {XK_equal, 0x18}, {XK_minus, 0x1B}, {XK_bracketright, 0x1E}, {XK_bracketleft, 0x21},
        {XK_apostrophe, 0x27}, {XK_semicolon, 0x29}, {XK_backslash, 0x2A}, {XK_comma, 0x2B}, {XK_slash, 0x2C},
        {XK_period, 0x2F}, {XK_grave, 0x32},
        // Upper case is the same key.
        {XK_A, 0x00}, {XK_Z, 0x06}, {XK_M, 0x2E},
    };
    for (const SymCase& c : cases) {
        EXPECT_EQ(MacKeyCode::fromKeySym(c.keySym), c.code) << "key sym 0x" << std::hex << c.keySym;
    }
}

TEST(MacKeyCodeTest, EditingFunctionAndModifierKeys)
{
    // Num Lock and Scroll Lock are written in decimal: 71 is 0x47 and 145 is 0x91. Shift, Alt and
    // Super keep left and right apart, while both Ctrl keys share 0x37.
    const SymCase cases[] = {
        {XK_Return, 0x24}, {XK_Tab, 0x30}, {XK_ISO_Left_Tab, 0x30}, {XK_space, 0x31}, {XK_BackSpace, 0x33},
        {XK_Escape, 0x35}, {XK_Caps_Lock, 0x39}, {XK_Insert, 0x72}, {XK_Home, 0x73}, {XK_Prior, 0x74},
        {XK_Delete, 0x75}, {XK_End, 0x77}, {XK_Next, 0x79}, {XK_Left, 0x7B}, {XK_Right, 0x7C}, {XK_Down, 0x7D},
        {XK_Up, 0x7E}, {XK_Num_Lock, 71}, {XK_Scroll_Lock, 145},
        {XK_F1, 0x7A}, {XK_F2, 0x78}, {XK_F3, 0x63}, {XK_F4, 0x76}, {XK_F5, 0x60}, {XK_F6, 0x61}, {XK_F7, 0x62},
        {XK_F8, 0x64}, {XK_F9, 0x65}, {XK_F10, 0x6D}, {XK_F11, 0x67}, {XK_F12, 0x6F}, {XK_F13, 0x69},
        {XK_F14, 0x6B}, {XK_F15, 0x71}, {XK_F16, 0x6A},
        {XK_Shift_L, 0x38}, {XK_Shift_R, 0x3C}, {XK_Alt_L, 0x3A}, {XK_Alt_R, 0x3D},
        // Ctrl plays Command; Super plays Control.
        {XK_Control_L, 0x37}, {XK_Control_R, 0x37}, {XK_Super_L, 0x3B}, {XK_Super_R, 0x3E},
    };
    for (const SymCase& c : cases) {
        EXPECT_EQ(MacKeyCode::fromKeySym(c.keySym), c.code) << "key sym 0x" << std::hex << c.keySym;
    }
}

// NONE must differ from 0, which is the code of A. F17 lies just past the last function key with a
// code, and 0 and 0xFFFFFFFF try the ends of the key sym range.
TEST(MacKeyCodeTest, KeysWithoutACodeGiveNone)
{
    // The casts give the list one element type; the bare key sym macros are int and would not mix
    // with the unsigned literals.
    for (uint32_t keySym : {0u, uint32_t{XK_KP_5}, uint32_t{XK_KP_Enter}, uint32_t{XK_F17}, uint32_t{XK_adiaeresis},
             uint32_t{XK_Cyrillic_a}, uint32_t{XK_Print}, 0xFFFFFFFFu}) {
        EXPECT_EQ(MacKeyCode::fromKeySym(keySym), MacKeyCode::NONE) << "key sym 0x" << std::hex << keySym;
    }
}

// Num Lock counts as a modifier but Scroll Lock does not, although both have key codes.
TEST(MacKeyCodeTest, ModifierKeySyms)
{
    for (uint32_t keySym : {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Caps_Lock, XK_Alt_L, XK_Meta_R,
             XK_Super_L, XK_Hyper_R, XK_ISO_Level3_Shift, XK_Mode_switch, XK_Num_Lock}) {
        EXPECT_TRUE(MacKeyCode::isModifierKeySym(keySym)) << "key sym 0x" << std::hex << keySym;
    }
    for (uint32_t keySym : {XK_a, XK_Tab, XK_ISO_Left_Tab, XK_Escape, XK_F1, XK_Scroll_Lock, XK_space}) {
        EXPECT_FALSE(MacKeyCode::isModifierKeySym(keySym)) << "key sym 0x" << std::hex << keySym;
    }
}

} // namespace
