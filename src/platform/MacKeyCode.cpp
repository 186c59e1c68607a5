/*
 * Maps X11 keysyms to Mac key codes and tells which keysyms are modifier keys. The XK_ macros come
 * before the include because keysymdef.h defines only the groups asked for; XK_XKB_KEYS brings the
 * XK_ISO_ names. fromKeySym() indexes tables for letters and digits and searches a list for the
 * rest. InputTranslator::translate() asks isModifierKeySym() first, so it never looks up the code
 * of a modifier.
 */
#include "platform/MacKeyCode.h"

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_XKB_KEYS
#include <X11/keysymdef.h>

namespace platform {

namespace {

// One row of the searched list; the first match wins, so a second row for the same keysym would
// never be found.
struct SymCode {
    uint32_t keySym;
    int32_t code;
};

// Letters by alphabet position, digits by value.
constexpr int32_t LETTERS[26] = {
    MacKeyCode::KEY_A, MacKeyCode::KEY_B, MacKeyCode::KEY_C, MacKeyCode::KEY_D, MacKeyCode::KEY_E,
    MacKeyCode::KEY_F, MacKeyCode::KEY_G, MacKeyCode::KEY_H, MacKeyCode::KEY_I, MacKeyCode::KEY_J,
    MacKeyCode::KEY_K, MacKeyCode::KEY_L, MacKeyCode::KEY_M, MacKeyCode::KEY_N, MacKeyCode::KEY_O,
    MacKeyCode::KEY_P, MacKeyCode::KEY_Q, MacKeyCode::KEY_R, MacKeyCode::KEY_S, MacKeyCode::KEY_T,
    MacKeyCode::KEY_U, MacKeyCode::KEY_V, MacKeyCode::KEY_W, MacKeyCode::KEY_X, MacKeyCode::KEY_Y,
    MacKeyCode::KEY_Z,
};
// Indexed by keySym - XK_0, so the entries must stay in order from 0 to 9.
constexpr int32_t DIGITS[10] = {
    MacKeyCode::KEY_0, MacKeyCode::KEY_1, MacKeyCode::KEY_2, MacKeyCode::KEY_3, MacKeyCode::KEY_4,
    MacKeyCode::KEY_5, MacKeyCode::KEY_6, MacKeyCode::KEY_7, MacKeyCode::KEY_8, MacKeyCode::KEY_9,
};

// Several keysyms may share a code: XK_ISO_Left_Tab, the usual keysym of Shift+Tab, gives KEY_TAB
// just as XK_Tab does.
constexpr SymCode OTHERS[] = {
    {XK_minus, MacKeyCode::KEY_MINUS},
    {XK_equal, MacKeyCode::KEY_EQUAL},
    {XK_bracketleft, MacKeyCode::KEY_LEFT_BRACKET},
    {XK_bracketright, MacKeyCode::KEY_RIGHT_BRACKET},
    {XK_backslash, MacKeyCode::KEY_BACKWARD_SLASH},
    {XK_semicolon, MacKeyCode::KEY_SEMICOLON},
    {XK_apostrophe, MacKeyCode::KEY_QUOTE},
    {XK_comma, MacKeyCode::KEY_COMMA},
    {XK_period, MacKeyCode::KEY_PERIOD},
    {XK_slash, MacKeyCode::KEY_FORWARD_SLASH},
    {XK_grave, MacKeyCode::KEY_GRAVE},
    {XK_space, MacKeyCode::KEY_SPACE},
    {XK_Tab, MacKeyCode::KEY_TAB},
    {XK_ISO_Left_Tab, MacKeyCode::KEY_TAB},
    {XK_Return, MacKeyCode::KEY_RETURN},
    {XK_Escape, MacKeyCode::KEY_ESCAPE},
    {XK_BackSpace, MacKeyCode::KEY_BACKSPACE},
    {XK_Caps_Lock, MacKeyCode::KEY_CAPS_LOCK},
    {XK_Prior, MacKeyCode::KEY_PAGE_UP},
    {XK_Next, MacKeyCode::KEY_PAGE_DOWN},
    {XK_End, MacKeyCode::KEY_END},
    {XK_Home, MacKeyCode::KEY_HOME},
    {XK_Left, MacKeyCode::KEY_LEFT},
    {XK_Up, MacKeyCode::KEY_UP},
    {XK_Right, MacKeyCode::KEY_RIGHT},
    {XK_Down, MacKeyCode::KEY_DOWN},
    {XK_Insert, MacKeyCode::KEY_INSERT},
    {XK_Delete, MacKeyCode::KEY_DELETE},
    {XK_Num_Lock, MacKeyCode::KEY_NUM_LOCK},
    {XK_Scroll_Lock, MacKeyCode::KEY_SCROLL},
    {XK_F1, MacKeyCode::KEY_F1},
    {XK_F2, MacKeyCode::KEY_F2},
    {XK_F3, MacKeyCode::KEY_F3},
    {XK_F4, MacKeyCode::KEY_F4},
    {XK_F5, MacKeyCode::KEY_F5},
    {XK_F6, MacKeyCode::KEY_F6},
    {XK_F7, MacKeyCode::KEY_F7},
    {XK_F8, MacKeyCode::KEY_F8},
    {XK_F9, MacKeyCode::KEY_F9},
    {XK_F10, MacKeyCode::KEY_F10},
    {XK_F11, MacKeyCode::KEY_F11},
    {XK_F12, MacKeyCode::KEY_F12},
    {XK_F13, MacKeyCode::KEY_F13},
    {XK_F14, MacKeyCode::KEY_F14},
    {XK_F15, MacKeyCode::KEY_F15},
    {XK_F16, MacKeyCode::KEY_F16},
    {XK_Shift_L, MacKeyCode::KEY_LEFT_SHIFT},
    {XK_Shift_R, MacKeyCode::KEY_RIGHT_SHIFT},
    // Ctrl is the Command key; Super takes the Control key's place.
    {XK_Control_L, MacKeyCode::KEY_APPLE},
    {XK_Control_R, MacKeyCode::KEY_APPLE},
    {XK_Super_L, MacKeyCode::KEY_LEFT_CONTROL},
    {XK_Super_R, MacKeyCode::KEY_RIGHT_CONTROL},
    {XK_Alt_L, MacKeyCode::KEY_LEFT_ALT},
    {XK_Alt_R, MacKeyCode::KEY_RIGHT_ALT},
    {XK_Meta_L, MacKeyCode::KEY_LEFT_ALT},
    {XK_Meta_R, MacKeyCode::KEY_RIGHT_ALT},
    {XK_ISO_Level3_Shift, MacKeyCode::KEY_RIGHT_ALT},
};

} // namespace

int32_t MacKeyCode::fromKeySym(uint32_t keySym)
{
    // Keysyms of the basic letters run without gaps: XK_c - XK_a is 2, which picks KEY_C. Upper
    // case uses the same table, so Shift does not change the code.
    if (keySym >= XK_a && keySym <= XK_z) {
        return LETTERS[keySym - XK_a];
    }
    if (keySym >= XK_A && keySym <= XK_Z) {
        return LETTERS[keySym - XK_A];
    }
    if (keySym >= XK_0 && keySym <= XK_9) {
        return DIGITS[keySym - XK_0];
    }
    // Shifted symbols such as XK_exclam have no row and end in NONE.
    for (const SymCode& entry : OTHERS) {
        if (entry.keySym == keySym) {
            return entry.code;
        }
    }
    return NONE;
}

bool MacKeyCode::isModifierKeySym(uint32_t keySym)
{
    // The first range runs from Shift through Control, Caps Lock, Meta, Alt and Super to Hyper.
    // The second holds ISO lock and level keys, XK_ISO_Level3_Shift among them, and stops short of
    // XK_ISO_Left_Tab, which must remain an ordinary key. Mode_switch and Num_Lock lie outside
    // both, so they are tested by name.
    return (keySym >= XK_Shift_L && keySym <= XK_Hyper_R) || (keySym >= XK_ISO_Lock && keySym <= XK_ISO_Level5_Lock)
        || keySym == XK_Mode_switch || keySym == XK_Num_Lock;
}

} // namespace platform
