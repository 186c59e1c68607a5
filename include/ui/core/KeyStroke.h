#pragma once

#include <cstdint>

#include "ui/core/KeyEvent.h"

namespace ui {

// A key with its modifiers and character, for focus-traversal keys and action keys.
// Built without arguments it stands for no key.
class KeyStroke {
public:
    KeyStroke();
    explicit KeyStroke(int32_t keyCode);
    KeyStroke(int32_t keyCode, char keyChar);
    KeyStroke(int32_t keyCode, char keyChar, uint32_t modifiers);

    int32_t getKeyCode() const;
    char getKeyChar() const;
    uint32_t getModifiers() const;

    // Key code, character and modifiers all equal.
    bool operator==(const KeyStroke& other) const;

private:
    int32_t m_keyCode;
    uint32_t m_modifiers;
    char m_keyChar;
};

} // namespace ui
