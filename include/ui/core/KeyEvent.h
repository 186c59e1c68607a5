#pragma once

#include <cstdint>

#include "platform/InputCodes.h"
#include "ui/core/InputEvent.h"
#ifdef SWIG
%import "platform/InputCodes.h"
#endif

namespace ui {

// A key pressed, released or typed. Key codes are the macOS virtual key codes (ANSI layout).
class KeyEvent : public InputEvent {
public:
    static constexpr int32_t CHAR_UNDEFINED = PLATFORM_NO_KEY_CODE;

    // KEY_TAB, KEY_A, ...: the key codes of platform/InputCodes.h.
#define UI_KEY_CODE(name, code) static constexpr int32_t name = code;
    PLATFORM_KEY_CODES(UI_KEY_CODE)
#undef UI_KEY_CODE

    KeyEvent(Component* source, uint32_t id, double when, uint32_t modifiers, int32_t keyCode, char keyChar);
    ~KeyEvent() override;

    int32_t getKeyCode() const;
    char getKeyChar() const;

    // The character the key gives with these modifiers on a US layout, or 0 (also for any key
    // code outside 0..127, and whenever alt, control or meta is down).
    static char getKeyChar(int32_t keyCode, uint32_t modifiers);

    // Typed events: whether the character is a carriage return; others: whether the key is return.
    bool isActionKey() const;
    // Command (meta) alone with C, X or V.
    bool isCopy() const;
    bool isCut() const;
    bool isPaste() const;

private:
    bool isCommandWith(int32_t keyCode) const;

    int32_t m_keyCode;
    char m_keyChar;
};

} // namespace ui
