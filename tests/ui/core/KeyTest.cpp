/*
 * Checks the keyboard types: the key code constants, the character a code and its modifiers
 * produce, the KeyEvent predicates, KeyStroke equality and the KeyState bit map. Real key codes
 * run from 0 to 127, and both the character lookup and the map must give a neutral answer outside
 * that range instead of reading out of bounds. Most tests compare against literal tables and share
 * nothing. The exception is the keyboard source, a setting shared by all KeyState objects, so the
 * test that installs one has to remove it again.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <set>

#include "ui/core/KeyEvent.h"
#include "ui/core/KeyState.h"
#include "ui/core/KeyStroke.h"

namespace {

using namespace ui;
using K = KeyEvent;

struct CodeCase {
    int32_t code;
    int32_t expected;
};

// The macOS virtual key codes of the ANSI layout, as hosts send them.
const CodeCase CODES[] = {
    {K::KEY_TAB, 48}, {K::KEY_RETURN, 36}, {K::KEY_CAPS_LOCK, 57}, {K::KEY_ESCAPE, 53}, {K::KEY_SPACE, 49},
    {K::KEY_BACKSPACE, 51}, {K::KEY_PAGE_UP, 116}, {K::KEY_PAGE_DOWN, 121}, {K::KEY_END, 119}, {K::KEY_HOME, 115},
    {K::KEY_LEFT, 123}, {K::KEY_UP, 126}, {K::KEY_RIGHT, 124}, {K::KEY_DOWN, 125}, {K::KEY_INSERT, 114},
    {K::KEY_DELETE, 117}, {K::KEY_NUM_LOCK, 71}, {K::KEY_F1, 122}, {K::KEY_F2, 120}, {K::KEY_F3, 99},
    {K::KEY_F4, 118}, {K::KEY_F5, 96}, {K::KEY_F6, 97}, {K::KEY_F7, 98}, {K::KEY_F8, 100}, {K::KEY_F9, 101},
    {K::KEY_F10, 109}, {K::KEY_F11, 103}, {K::KEY_F12, 111}, {K::KEY_F13, 105}, {K::KEY_F14, 107},
    {K::KEY_F15, 113}, {K::KEY_F16, 106}, {K::KEY_LEFT_SHIFT, 56}, {K::KEY_RIGHT_SHIFT, 60},
    {K::KEY_LEFT_CONTROL, 59}, {K::KEY_RIGHT_CONTROL, 62}, {K::KEY_LEFT_ALT, 58}, {K::KEY_RIGHT_ALT, 61},
    {K::KEY_APPLE, 55}, {K::KEY_1, 18}, {K::KEY_2, 19}, {K::KEY_3, 20}, {K::KEY_4, 21}, {K::KEY_5, 23},
    {K::KEY_6, 22}, {K::KEY_7, 26}, {K::KEY_8, 28}, {K::KEY_9, 25}, {K::KEY_0, 29}, {K::KEY_A, 0},
    {K::KEY_B, 11}, {K::KEY_C, 8}, {K::KEY_D, 2}, {K::KEY_E, 14}, {K::KEY_F, 3}, {K::KEY_G, 5}, {K::KEY_H, 4},
    {K::KEY_I, 34}, {K::KEY_J, 38}, {K::KEY_K, 40}, {K::KEY_L, 37}, {K::KEY_M, 46}, {K::KEY_N, 45},
    {K::KEY_O, 31}, {K::KEY_P, 35}, {K::KEY_Q, 12}, {K::KEY_R, 15}, {K::KEY_S, 1}, {K::KEY_T, 17},
    {K::KEY_U, 32}, {K::KEY_V, 9}, {K::KEY_W, 13}, {K::KEY_X, 7}, {K::KEY_Y, 16}, {K::KEY_Z, 6},
    {K::KEY_MINUS, 27}, {K::KEY_EQUAL, 24}, {K::KEY_LEFT_BRACKET, 33}, {K::KEY_RIGHT_BRACKET, 30},
    {K::KEY_BACKWARD_SLASH, 42}, {K::KEY_SEMICOLON, 41}, {K::KEY_QUOTE, 39}, {K::KEY_COMMA, 43},
    {K::KEY_PERIOD, 47}, {K::KEY_FORWARD_SLASH, 44}, {K::KEY_GRAVE, 50},
};

// Zero is a real code, that of KEY_A, so it cannot stand for "no key"; CHAR_UNDEFINED does that.
TEST(KeyCodes, AreTheDistinctVirtualKeyCodes)
{
    std::set<int32_t> seen;
    for (const CodeCase& c : CODES) {
        EXPECT_EQ(c.code, c.expected);
        EXPECT_GE(c.code, 0);
        EXPECT_LT(c.code, 128) << "every real key fits the keyboard map";
        // insert reports false in second when the value was already in the set, which exposes two
        // constants with the same code.
        EXPECT_TRUE(seen.insert(c.code).second) << "code " << c.code << " named twice";
    }
    // These two lie beyond 127 and so stay out of the table; later tests use them as codes that
    // match no real key.
    EXPECT_EQ(K::KEY_SCROLL, 145);
    EXPECT_EQ(K::CHAR_UNDEFINED, 255);
}

// A US keyboard's rows, unshifted and shifted, against the key codes of their keys.
struct Row {
    const char* plain;
    const char* shifted;
    // Sized for the longest rows, which have 13 keys. Shorter rows are padded with 0, which is
    // also KEY_A's code, so a loop must stop at the end of plain and not run over the whole array.
    int32_t codes[13];
};

// The same index in all three columns describes one key: index 2 of the first row is '2', '@' and
// KEY_2.
const Row ROWS[] = {
    {"`1234567890-=", "~!@#$%^&*()_+",
        {K::KEY_GRAVE, K::KEY_1, K::KEY_2, K::KEY_3, K::KEY_4, K::KEY_5, K::KEY_6, K::KEY_7, K::KEY_8, K::KEY_9,
            K::KEY_0, K::KEY_MINUS, K::KEY_EQUAL}},
    {"qwertyuiop[]\\", "QWERTYUIOP{}|",
        {K::KEY_Q, K::KEY_W, K::KEY_E, K::KEY_R, K::KEY_T, K::KEY_Y, K::KEY_U, K::KEY_I, K::KEY_O, K::KEY_P,
            K::KEY_LEFT_BRACKET, K::KEY_RIGHT_BRACKET, K::KEY_BACKWARD_SLASH}},
    {"asdfghjkl;'", "ASDFGHJKL:\"",
        {K::KEY_A, K::KEY_S, K::KEY_D, K::KEY_F, K::KEY_G, K::KEY_H, K::KEY_J, K::KEY_K, K::KEY_L, K::KEY_SEMICOLON,
            K::KEY_QUOTE}},
    {"zxcvbnm,./", "ZXCVBNM<>?",
        {K::KEY_Z, K::KEY_X, K::KEY_C, K::KEY_V, K::KEY_B, K::KEY_N, K::KEY_M, K::KEY_COMMA, K::KEY_PERIOD,
            K::KEY_FORWARD_SLASH}},
};

TEST(KeyChar, UsLayoutWithAndWithoutShift)
{
    // Collects the codes that do give a character, so the last loop can demand 0 from all the
    // others.
    std::set<int32_t> printable;
    for (const Row& row : ROWS) {
        for (size_t i = 0; row.plain[i] != 0; ++i) {
            const int32_t code = row.codes[i];
            printable.insert(code);
            EXPECT_EQ(K::getKeyChar(code, 0), row.plain[i]) << code;
            EXPECT_EQ(K::getKeyChar(code, EVENT_MODIFIER_SHIFT), row.shifted[i]) << code;
        }
    }
    EXPECT_EQ(K::getKeyChar(K::KEY_SPACE, 0), ' ');
    EXPECT_EQ(K::getKeyChar(K::KEY_SPACE, EVENT_MODIFIER_SHIFT), ' ');
    EXPECT_EQ(K::getKeyChar(K::KEY_RETURN, 0), 13);
    EXPECT_EQ(K::getKeyChar(K::KEY_RETURN, EVENT_MODIFIER_SHIFT), 13);
    EXPECT_EQ(K::getKeyChar(K::KEY_TAB, 0), 9);
    // Shift takes the character away from tab, while space and return keep theirs.
    EXPECT_EQ(K::getKeyChar(K::KEY_TAB, EVENT_MODIFIER_SHIFT), 0);
    printable.insert({K::KEY_SPACE, K::KEY_RETURN, K::KEY_TAB});

    // Every other key (escape, arrows, function and modifier keys, unused codes) gives nothing.
    for (int32_t code = 0; code < 128; ++code) {
        if (printable.count(code) == 0) {
            EXPECT_EQ(K::getKeyChar(code, 0), 0) << code;
            EXPECT_EQ(K::getKeyChar(code, EVENT_MODIFIER_SHIFT), 0) << code;
        }
    }
}

TEST(KeyChar, AltControlOrMetaGiveNothing)
{
    // The last two entries show that adding Shift or a mouse button does not lift the block.
    const uint32_t blocking[] = {EVENT_MODIFIER_ALT, EVENT_MODIFIER_CONTROL, EVENT_MODIFIER_META,
        EVENT_MODIFIER_META | EVENT_MODIFIER_SHIFT, EVENT_MODIFIER_ALT | EVENT_MODIFIER_BUTTON1};
    for (uint32_t modifiers : blocking) {
        for (int32_t code = 0; code < 128; ++code) {
            EXPECT_EQ(K::getKeyChar(code, modifiers), 0) << code << " " << modifiers;
        }
    }
    // Mouse buttons and bits beyond the known ones do not change the character.
    EXPECT_EQ(K::getKeyChar(K::KEY_A, EVENT_MODIFIER_BUTTON2), 'a');
    // 0x80000080 sets bits 7 and 31, both above the known modifiers. They are ignored while Shift
    // still takes effect, so the result is 'A' and not 'a' or 0.
    EXPECT_EQ(K::getKeyChar(K::KEY_A, 0x80000080u | EVENT_MODIFIER_SHIFT), 'A');
}

TEST(KeyChar, CodesOutsideTheTableGiveNothing)
{
    // -1 and 128 sit just outside the two ends. 256 and 1 << 20 have a zero low byte, so an index
    // narrowed to eight bits would wrongly find KEY_A.
    const int32_t codes[] = {-1, 128, K::KEY_SCROLL, K::CHAR_UNDEFINED, 256, 1 << 20, INT_MAX, INT_MIN};
    for (int32_t code : codes) {
        EXPECT_EQ(K::getKeyChar(code, 0), 0) << code;
        EXPECT_EQ(K::getKeyChar(code, EVENT_MODIFIER_SHIFT), 0) << code;
    }
}

// The modifiers must equal EVENT_MODIFIER_META exactly, not merely contain it. Even a held mouse
// button spoils the match, although it makes no difference to getKeyChar.
TEST(KeyEvent, CopyCutPasteNeedCommandAlone)
{
    struct Case {
        int32_t code;
        uint32_t modifiers;
        bool copy, cut, paste;
    };
    const Case cases[] = {
        {K::KEY_C, EVENT_MODIFIER_META, true, false, false},
        {K::KEY_X, EVENT_MODIFIER_META, false, true, false},
        {K::KEY_V, EVENT_MODIFIER_META, false, false, true},
        {K::KEY_C, EVENT_MODIFIER_META | EVENT_MODIFIER_SHIFT, false, false, false},
        {K::KEY_V, EVENT_MODIFIER_META | EVENT_MODIFIER_BUTTON1, false, false, false},
        {K::KEY_X, EVENT_MODIFIER_CONTROL, false, false, false},
        {K::KEY_C, 0, false, false, false},
        {K::KEY_A, EVENT_MODIFIER_META, false, false, false},
    };
    for (const Case& c : cases) {
        // The character is 0 throughout, so the answers can rest only on the code and the
        // modifiers.
        KeyEvent event(nullptr, KEY_EVENT_TYPE_PRESSED, 0, c.modifiers, c.code, 0);
        EXPECT_EQ(event.isCopy(), c.copy) << c.code << " " << c.modifiers;
        EXPECT_EQ(event.isCut(), c.cut) << c.code << " " << c.modifiers;
        EXPECT_EQ(event.isPaste(), c.paste) << c.code << " " << c.modifiers;
    }
}

// A typed event is judged by its character and ignores the code, while pressed and released events
// do the reverse. The rows set the two against each other: typed KEY_RETURN with character 0 is no
// action key, and neither is pressed KEY_SPACE with character 13.
TEST(KeyEvent, ActionKeyByCharacterWhenTypedOtherwiseByCode)
{
    struct Case {
        uint32_t id;
        int32_t code;
        char character;
        bool action;
    };
    const Case cases[] = {
        {KEY_EVENT_TYPE_TYPED, K::CHAR_UNDEFINED, 13, true},
        {KEY_EVENT_TYPE_TYPED, K::KEY_RETURN, 0, false},
        {KEY_EVENT_TYPE_PRESSED, K::KEY_RETURN, 0, true},
        {KEY_EVENT_TYPE_RELEASED, K::KEY_RETURN, 0, true},
        {KEY_EVENT_TYPE_PRESSED, K::KEY_SPACE, 13, false},
    };
    for (const Case& c : cases) {
        KeyEvent event(nullptr, c.id, 0, 0, c.code, c.character);
        EXPECT_EQ(event.isActionKey(), c.action) << c.id << " " << c.code;
        EXPECT_EQ(event.getKeyCode(), c.code);
        EXPECT_EQ(event.getKeyChar(), c.character);
    }
}

TEST(KeyStroke, MissingArgumentsMeanNoKey)
{
    // The default code is 255 and not 0, because 0 would make an empty stroke equal to one for
    // KEY_A.
    EXPECT_EQ(KeyStroke(), KeyStroke(255, 0, 0));
    EXPECT_EQ(KeyStroke().getKeyCode(), K::CHAR_UNDEFINED);
    EXPECT_EQ(KeyStroke(K::KEY_TAB), KeyStroke(K::KEY_TAB, 0, 0));
    EXPECT_EQ(KeyStroke(K::KEY_TAB, 9), KeyStroke(K::KEY_TAB, 9, 0));
    const KeyStroke full(K::KEY_TAB, 9, EVENT_MODIFIER_SHIFT);
    EXPECT_EQ(full.getKeyCode(), K::KEY_TAB);
    EXPECT_EQ(full.getKeyChar(), 9);
    EXPECT_EQ(full.getModifiers(), uint32_t{EVENT_MODIFIER_SHIFT});
}

// Each of the three unequal strokes differs from base in just one field, so a comparison that
// skips a field fails on its own line.
TEST(KeyStroke, EqualOnlyWhenAllThreeFieldsAre)
{
    const KeyStroke base(K::KEY_TAB, 9, EVENT_MODIFIER_SHIFT);
    const KeyStroke copy = base;
    EXPECT_TRUE(copy == base);
    EXPECT_FALSE(KeyStroke(K::KEY_TAB, 0, EVENT_MODIFIER_SHIFT) == base);
    EXPECT_FALSE(KeyStroke(K::KEY_TAB, 9, 0) == base);
    EXPECT_FALSE(KeyStroke(K::KEY_RETURN, 9, EVENT_MODIFIER_SHIFT) == base);
    // A stroke for a real key, code 36, differs from the empty one, code 255, even though
    // character and modifiers are 0 in both.
    EXPECT_TRUE(KeyStroke(K::KEY_RETURN) != KeyStroke());
}

// Builds a map with the given keys down: code / 8 selects the byte and code % 8 the bit, so
// KEY_APPLE, 55, becomes bit 7 of byte 6. Codes must lie in 0 to 127, since nothing here checks
// them.
KeyState::KeyMap mapWith(std::initializer_list<int32_t> codes)
{
    // The braces zero the map, which the |= below relies on.
    KeyState::KeyMap map{};
    for (int32_t code : codes) {
        map[static_cast<size_t>(code / 8)] |= static_cast<uint8_t>(1u << (code % 8));
    }
    return map;
}

TEST(KeyState, BitKOfTheMapIsKeyK)
{
    KeyState::KeyMap map{};
    map[0] = 0x01;  // key 0
    map[1] = 0x02;  // key 9
    map[15] = 0x80; // key 127
    const KeyState state(map);
    for (int32_t code = 0; code < 128; ++code) {
        // Key 9 is byte 1, bit 1, and key 127 is byte 15, bit 7. Checking all 128 codes also shows
        // that no neighbouring bit is picked up.
        EXPECT_EQ(state.isPressed(code), code == 0 || code == 9 || code == 127) << code;
    }
    // The same bits by name: KEY_A is code 0 and KEY_V is code 9.
    EXPECT_TRUE(state.isPressed(K::KEY_A));
    EXPECT_TRUE(state.isPressed(K::KEY_V));
}

TEST(KeyState, CodesOutsideTheMapAreNeverPressed)
{
    KeyState::KeyMap all;
    // With every key down, a code that wrapped around into the map, such as 128 to 0, would show
    // up as pressed.
    all.fill(0xff);
    const KeyState state(all);
    const int32_t codes[] = {-1, 128, K::KEY_SCROLL, K::CHAR_UNDEFINED, INT_MAX, INT_MIN};
    for (int32_t code : codes) {
        EXPECT_FALSE(state.isPressed(code)) << code;
        // Against an empty map every code inside the range counts as changed, so false here can
        // only come from the range check.
        EXPECT_FALSE(state.isChanged(KeyState(KeyState::KeyMap{}), code)) << code;
    }
}

// A change is a difference in either direction, so press and release both count and the order of
// the snapshots does not matter. A key that is down in both, or up in both, is unchanged.
TEST(KeyState, ChangedBetweenSnapshots)
{
    const KeyState before(mapWith({K::KEY_LEFT_SHIFT}));
    const KeyState after(mapWith({K::KEY_LEFT_SHIFT, K::KEY_A}));
    EXPECT_TRUE(after.isChanged(before, K::KEY_A));
    EXPECT_TRUE(before.isChanged(after, K::KEY_A));
    EXPECT_FALSE(after.isChanged(before, K::KEY_B));
    EXPECT_FALSE(after.isChanged(before, K::KEY_LEFT_SHIFT));
}

// The pretend keyboard. It lives at file scope because readKeyboard receives only the map to fill
// and has no other way to reach test data.
KeyState::KeyMap g_keyboard{};

void readKeyboard(KeyState::KeyMap& map)
{
    map = g_keyboard;
}

TEST(KeyState, DefaultSnapshotComesFromTheKeyboardSource)
{
    // Clears the source first so the result does not depend on what ran before. Without a source,
    // a default constructed state has no key down.
    KeyState::setKeyboardSource(nullptr);
    const KeyState none;
    for (int32_t code = 0; code < 128; ++code) {
        EXPECT_FALSE(none.isPressed(code)) << code;
    }

    g_keyboard = mapWith({K::KEY_APPLE, K::KEY_C});
    KeyState::setKeyboardSource(readKeyboard);
    const KeyState snapshot;
    // Releases all keys after the snapshot was taken. The snapshot must hold its own copy of the
    // map, or the checks on it below would fail.
    g_keyboard = KeyState::KeyMap{};
    const KeyState later;
    // Removes the source before the expectations, so readKeyboard does not stay installed for
    // other tests.
    KeyState::setKeyboardSource(nullptr);

    EXPECT_TRUE(snapshot.isPressed(K::KEY_APPLE));
    EXPECT_TRUE(snapshot.isPressed(K::KEY_C));
    EXPECT_FALSE(snapshot.isPressed(K::KEY_X));
    // KEY_C was down in the first snapshot and up in the second, so it counts as changed.
    EXPECT_TRUE(later.isChanged(snapshot, K::KEY_C));
}

} // namespace
