/*
 * Describes a key event by code and character, and translates key codes to characters through a
 * table built at compile time. The static lookup needs no event, so a caller can find the
 * character first and pass it to the constructor, which does not derive it. The remaining queries
 * classify an event as an action key or as a copy, cut or paste command.
 */
#include "ui/core/KeyEvent.h"

#include <array>

#include "ui/core/Component.h"

namespace ui {

namespace {

// Every code passed to set() must lie below this; a larger one would index past the array and stop
// the constant evaluation from compiling.
constexpr int32_t KEY_CODE_COUNT = 128;

// A character of 0 means that the key produces none.
struct KeyChars {
    char plain = 0;
    char shifted = 0;
};

// The US layout: the characters of each key code without and with shift.
constexpr std::array<KeyChars, KEY_CODE_COUNT> makeKeyChars()
{
    // Value-initialised, so keys without an entry below yield 0 in both columns.
    std::array<KeyChars, KEY_CODE_COUNT> table{};
    const auto set = [&table](int32_t keyCode, char plain, char shifted) {
        table[static_cast<size_t>(keyCode)] = KeyChars{plain, shifted};
    };
    set(KeyEvent::KEY_TAB, 9, 0);
    set(KeyEvent::KEY_RETURN, 13, 13);
    set(KeyEvent::KEY_SPACE, ' ', ' ');

    // Lists the codes one by one, so the loop does not depend on letter key codes being
    // consecutive.
    constexpr int32_t letters[26] = {KeyEvent::KEY_A, KeyEvent::KEY_B, KeyEvent::KEY_C, KeyEvent::KEY_D,
        KeyEvent::KEY_E, KeyEvent::KEY_F, KeyEvent::KEY_G, KeyEvent::KEY_H, KeyEvent::KEY_I, KeyEvent::KEY_J,
        KeyEvent::KEY_K, KeyEvent::KEY_L, KeyEvent::KEY_M, KeyEvent::KEY_N, KeyEvent::KEY_O, KeyEvent::KEY_P,
        KeyEvent::KEY_Q, KeyEvent::KEY_R, KeyEvent::KEY_S, KeyEvent::KEY_T, KeyEvent::KEY_U, KeyEvent::KEY_V,
        KeyEvent::KEY_W, KeyEvent::KEY_X, KeyEvent::KEY_Y, KeyEvent::KEY_Z};
    for (int32_t i = 0; i < 26; ++i) {
        set(letters[i], static_cast<char>('a' + i), static_cast<char>('A' + i));
    }

    constexpr int32_t digits[10] = {KeyEvent::KEY_1, KeyEvent::KEY_2, KeyEvent::KEY_3, KeyEvent::KEY_4,
        KeyEvent::KEY_5, KeyEvent::KEY_6, KeyEvent::KEY_7, KeyEvent::KEY_8, KeyEvent::KEY_9, KeyEvent::KEY_0};
    // Both strings follow the order of digits, with 0 last: index 0 pairs KEY_1 with '1' and '!',
    // index 9 pairs KEY_0 with '0' and ')'.
    constexpr char digitsShifted[] = "!@#$%^&*()";
    constexpr char digitsPlain[] = "1234567890";
    for (int32_t i = 0; i < 10; ++i) {
        set(digits[i], digitsPlain[i], digitsShifted[i]);
    }

    set(KeyEvent::KEY_MINUS, '-', '_');
    set(KeyEvent::KEY_EQUAL, '=', '+');
    set(KeyEvent::KEY_LEFT_BRACKET, '[', '{');
    set(KeyEvent::KEY_RIGHT_BRACKET, ']', '}');
    set(KeyEvent::KEY_BACKWARD_SLASH, '\\', '|');
    set(KeyEvent::KEY_SEMICOLON, ';', ':');
    set(KeyEvent::KEY_QUOTE, '\'', '"');
    set(KeyEvent::KEY_COMMA, ',', '<');
    set(KeyEvent::KEY_PERIOD, '.', '>');
    set(KeyEvent::KEY_FORWARD_SLASH, '/', '?');
    set(KeyEvent::KEY_GRAVE, '`', '~');
    return table;
}

constexpr std::array<KeyChars, KEY_CODE_COUNT> KEY_CHARS = makeKeyChars();

// Any one of these held down suppresses the character, whether or not shift is held too.
constexpr uint32_t NO_CHARACTER_MODIFIERS = EVENT_MODIFIER_ALT | EVENT_MODIFIER_CONTROL | EVENT_MODIFIER_META;

} // namespace

KeyEvent::KeyEvent(Component* source, uint32_t id, double when, uint32_t modifiers, int32_t keyCode, char keyChar)
    : InputEvent(source, id, when, modifiers), m_keyCode(keyCode), m_keyChar(keyChar)
{
}

KeyEvent::~KeyEvent() = default;

int32_t KeyEvent::getKeyCode() const
{
    return m_keyCode;
}

char KeyEvent::getKeyChar() const
{
    return m_keyChar;
}

char KeyEvent::getKeyChar(int32_t keyCode, uint32_t modifiers)
{
    // Key codes come from hosts and scripts: anything outside the table has no character.
    if ((modifiers & NO_CHARACTER_MODIFIERS) != 0 || keyCode < 0 || keyCode >= KEY_CODE_COUNT) {
        return 0;
    }
    const KeyChars& chars = KEY_CHARS[static_cast<size_t>(keyCode)];
    // Shift turns KEY_A from 'a' into 'A', while KEY_TAB with shift has no character and gives 0.
    return (modifiers & EVENT_MODIFIER_SHIFT) != 0 ? chars.shifted : chars.plain;
}

bool KeyEvent::isActionKey() const
{
    // A typed event is judged by its character, where 13 is the carriage return the table assigns
    // to KEY_RETURN; other events are judged by key code.
    if (getId() == KEY_EVENT_TYPE_TYPED) {
        return m_keyChar == 13;
    }
    return m_keyCode == KEY_RETURN;
}

bool KeyEvent::isCommandWith(int32_t keyCode) const
{
    // Compares the whole modifier set, so Meta with Shift and the same key is not a match.
    return getModifiers() == EVENT_MODIFIER_META && m_keyCode == keyCode;
}

bool KeyEvent::isCopy() const
{
    return isCommandWith(KEY_C);
}

bool KeyEvent::isCut() const
{
    return isCommandWith(KEY_X);
}

bool KeyEvent::isPaste() const
{
    return isCommandWith(KEY_V);
}

} // namespace ui
