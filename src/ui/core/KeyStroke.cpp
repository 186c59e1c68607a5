/*
 * A comparable value made of a key code, a character and modifier bits; the shorter constructors
 * delegate to the three-argument one, passing 0 for a character or modifiers they leave out.
 */
#include "ui/core/KeyStroke.h"

namespace ui {

KeyStroke::KeyStroke() : KeyStroke(KeyEvent::CHAR_UNDEFINED, 0, 0) {}

KeyStroke::KeyStroke(int32_t keyCode) : KeyStroke(keyCode, 0, 0) {}

KeyStroke::KeyStroke(int32_t keyCode, char keyChar) : KeyStroke(keyCode, keyChar, 0) {}

KeyStroke::KeyStroke(int32_t keyCode, char keyChar, uint32_t modifiers)
    : m_keyCode(keyCode), m_modifiers(modifiers), m_keyChar(keyChar)
{
}

int32_t KeyStroke::getKeyCode() const
{
    return m_keyCode;
}

char KeyStroke::getKeyChar() const
{
    return m_keyChar;
}

uint32_t KeyStroke::getModifiers() const
{
    return m_modifiers;
}

bool KeyStroke::operator==(const KeyStroke& other) const
{
    // All three must match, so the same key with other modifiers is unequal.
    return m_keyCode == other.m_keyCode && m_keyChar == other.m_keyChar && m_modifiers == other.m_modifiers;
}

} // namespace ui
