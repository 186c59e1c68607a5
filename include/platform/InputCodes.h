/*
 * Holds tables of name and number pairs that produce nothing until an includer hands a list the
 * macro to apply to each entry. The lists put no separator between entries, so that macro supplies
 * its own comma, semicolon or operator. Key and modifier entries carry two arguments and event
 * entries three, so a macro with fixed parameters fits one shape, while the variadic counter at
 * the end fits both. Key codes, event ids and modifier bits are separate numberings that overlap:
 * 16 is KEY_Y, the id of a key press and the CONTROL bit, so a bare number means nothing without
 * its kind.
 */
#pragma once

// The numbers that peer views and the toolkit share, each written once: the macOS virtual key
// codes (ANSI layout), the key and mouse event ids and the modifier bits. Each list is an X-macro
// that calls X once per entry; platform::MacKeyCode and platform::PeerEvent expand them, and so do
// the toolkit's KeyEvent and event ids, which scripts see (SWIG's preprocessor expands them too).

// The key code of no key (also the toolkit's CHAR_UNDEFINED).
#define PLATFORM_NO_KEY_CODE 255

// X(NAME, CODE), per group of keys.
#define PLATFORM_EDITING_KEY_CODES(X)                                                                                  \
    X(KEY_TAB, 48)                                                                                                     \
    X(KEY_RETURN, 36)                                                                                                  \
    X(KEY_CAPS_LOCK, 57)                                                                                               \
    X(KEY_ESCAPE, 53)                                                                                                  \
    X(KEY_SPACE, 49)                                                                                                   \
    X(KEY_BACKSPACE, 51)                                                                                               \
    X(KEY_PAGE_UP, 116)                                                                                                \
    X(KEY_PAGE_DOWN, 121)                                                                                              \
    X(KEY_END, 119)                                                                                                    \
    X(KEY_HOME, 115)                                                                                                   \
    X(KEY_LEFT, 123)                                                                                                   \
    X(KEY_UP, 126)                                                                                                     \
    X(KEY_RIGHT, 124)                                                                                                  \
    X(KEY_DOWN, 125)                                                                                                   \
    X(KEY_INSERT, 114)                                                                                                 \
    X(KEY_DELETE, 117)                                                                                                 \
    X(KEY_NUM_LOCK, 71)                                                                                                \
    X(KEY_SCROLL, 145)

// The codes follow no order of the key numbers, so neither arithmetic nor a range test works on
// them. One past KEY_F1 is 123, which is KEY_LEFT, while KEY_F2 is 120. The lowest and highest
// codes here are 96 and 122, and between them lie codes of the editing group, such as KEY_INSERT
// at 114, KEY_HOME at 115 and KEY_DELETE at 117. Code that must recognise a function key should
// expand this list, for instance into the cases of a switch.
#define PLATFORM_FUNCTION_KEY_CODES(X)                                                                                 \
    X(KEY_F1, 122)                                                                                                     \
    X(KEY_F2, 120)                                                                                                     \
    X(KEY_F3, 99)                                                                                                      \
    X(KEY_F4, 118)                                                                                                     \
    X(KEY_F5, 96)                                                                                                      \
    X(KEY_F6, 97)                                                                                                      \
    X(KEY_F7, 98)                                                                                                      \
    X(KEY_F8, 100)                                                                                                     \
    X(KEY_F9, 101)                                                                                                     \
    X(KEY_F10, 109)                                                                                                    \
    X(KEY_F11, 103)                                                                                                    \
    X(KEY_F12, 111)                                                                                                    \
    X(KEY_F13, 105)                                                                                                    \
    X(KEY_F14, 107)                                                                                                    \
    X(KEY_F15, 113)                                                                                                    \
    X(KEY_F16, 106)

// These are the codes of the modifier keys themselves, not the bits that tell which modifiers are
// held. Left and right keys have separate codes, while the bits in PLATFORM_MODIFIERS do not tell
// the sides apart: 56 and 60 are the two Shift keys, and there is a single SHIFT bit, 64. The step
// from left to right also varies, 4 for Shift but 3 for Control and Alt. The codes run from 55 to
// 62 except for 57, which is KEY_CAPS_LOCK in the editing group, so a plain range test would take
// that key in too.
#define PLATFORM_MODIFIER_KEY_CODES(X)                                                                                 \
    X(KEY_LEFT_SHIFT, 56)                                                                                              \
    X(KEY_RIGHT_SHIFT, 60)                                                                                             \
    X(KEY_LEFT_CONTROL, 59)                                                                                            \
    X(KEY_RIGHT_CONTROL, 62)                                                                                           \
    X(KEY_LEFT_ALT, 58)                                                                                                \
    X(KEY_RIGHT_ALT, 61)                                                                                               \
    X(KEY_APPLE, 55)

// A digit can't be computed from its code. Subtracting 17 works for 1 to 4 (21 gives 4) but then
// swaps two keys: KEY_5 is 23, which would give 6, and KEY_6 is 22, which would give 5. The codes
// 24 and 27 inside the range belong to KEY_EQUAL and KEY_MINUS in the punctuation group. The
// entries stand in the order 1 to 9 and then 0, so an expansion that numbers them by position
// finds KEY_0 at index 9, not at index 0.
#define PLATFORM_DIGIT_KEY_CODES(X)                                                                                    \
    X(KEY_1, 18)                                                                                                       \
    X(KEY_2, 19)                                                                                                       \
    X(KEY_3, 20)                                                                                                       \
    X(KEY_4, 21)                                                                                                       \
    X(KEY_5, 23)                                                                                                       \
    X(KEY_6, 22)                                                                                                       \
    X(KEY_7, 26)                                                                                                       \
    X(KEY_8, 28)                                                                                                       \
    X(KEY_9, 25)                                                                                                       \
    X(KEY_0, 29)

// KEY_A has the code 0, so zero is a real key here: a test such as "if (code)" would lose the
// letter A, and a zero-initialised code reads as that key. Compare with PLATFORM_NO_KEY_CODE
// instead. The codes don't follow the alphabet either. Adding the offset of C from A, which is 2,
// gives KEY_D, while KEY_C is 8. They stand for positions on the ANSI keyboard, so under another
// layout the key with a given code may type a different letter, and text should not be derived
// from them.
#define PLATFORM_LETTER_KEY_CODES(X)                                                                                   \
    X(KEY_A, 0)                                                                                                        \
    X(KEY_B, 11)                                                                                                       \
    X(KEY_C, 8)                                                                                                        \
    X(KEY_D, 2)                                                                                                        \
    X(KEY_E, 14)                                                                                                       \
    X(KEY_F, 3)                                                                                                        \
    X(KEY_G, 5)                                                                                                        \
    X(KEY_H, 4)                                                                                                        \
    X(KEY_I, 34)                                                                                                       \
    X(KEY_J, 38)                                                                                                       \
    X(KEY_K, 40)                                                                                                       \
    X(KEY_L, 37)                                                                                                       \
    X(KEY_M, 46)                                                                                                       \
    X(KEY_N, 45)                                                                                                       \
    X(KEY_O, 31)                                                                                                       \
    X(KEY_P, 35)                                                                                                       \
    X(KEY_Q, 12)                                                                                                       \
    X(KEY_R, 15)                                                                                                       \
    X(KEY_S, 1)                                                                                                        \
    X(KEY_T, 17)                                                                                                       \
    X(KEY_U, 32)                                                                                                       \
    X(KEY_V, 9)                                                                                                        \
    X(KEY_W, 13)                                                                                                       \
    X(KEY_X, 7)                                                                                                        \
    X(KEY_Y, 16)                                                                                                       \
    X(KEY_Z, 6)

// Each entry is named after the character its key gives without Shift on the ANSI layout, so a
// plus sign comes from KEY_EQUAL with Shift held and has no entry of its own. The numbers lie
// scattered among the other groups: 24 and 27 fall between digits, and 50 sits between KEY_SPACE
// at 49 and KEY_BACKSPACE at 51. The brackets run against their reading order, with 33 for the
// left and 30 for the right, so a pair can't be matched by adding one.
#define PLATFORM_PUNCTUATION_KEY_CODES(X)                                                                              \
    X(KEY_MINUS, 27)                                                                                                   \
    X(KEY_EQUAL, 24)                                                                                                   \
    X(KEY_LEFT_BRACKET, 33)                                                                                            \
    X(KEY_RIGHT_BRACKET, 30)                                                                                           \
    X(KEY_BACKWARD_SLASH, 42)                                                                                          \
    X(KEY_SEMICOLON, 41)                                                                                               \
    X(KEY_QUOTE, 39)                                                                                                   \
    X(KEY_COMMA, 43)                                                                                                   \
    X(KEY_PERIOD, 47)                                                                                                  \
    X(KEY_FORWARD_SLASH, 44)                                                                                           \
    X(KEY_GRAVE, 50)

// Passes the same X on to every group, so an entry added to a group reaches each expansion of the
// whole list, and a new group has to be added here as well. The groups share no name and no code,
// which lets an expansion make one enum or one switch; a repeated code would stop the switch from
// compiling. Counting the list gives 88 entries, but the codes reach 145, so a table indexed by
// code needs 146 places. PLATFORM_NO_KEY_CODE is in no group, and an expansion that wants it must
// add it separately.
#define PLATFORM_KEY_CODES(X)                                                                                          \
    PLATFORM_EDITING_KEY_CODES(X)                                                                                      \
    PLATFORM_FUNCTION_KEY_CODES(X)                                                                                     \
    PLATFORM_MODIFIER_KEY_CODES(X)                                                                                     \
    PLATFORM_DIGIT_KEY_CODES(X)                                                                                        \
    PLATFORM_LETTER_KEY_CODES(X)                                                                                       \
    PLATFORM_PUNCTUATION_KEY_CODES(X)

// X(NAME, ID, ORIGIN), in the toolkit's one numbering of event ids. ORIGIN is PEER for the ids
// that a peer view sends, TOOLKIT for those the toolkit makes itself (typed keys, clicks, entering
// and leaving).
#define PLATFORM_KEY_EVENT_IDS(X)                                                                                      \
    X(PRESSED, 16, PEER)                                                                                               \
    X(RELEASED, 17, PEER)                                                                                              \
    X(TYPED, 18, TOOLKIT)

// The ids carry on from the key events, whose last is 18, so one integer tells key and mouse
// events apart; a new id must be unused in both lists. PRESSED and RELEASED are names in both,
// with 16 and 17 there but 24 and 25 here, so an expansion needs a prefix or a scope of its own
// for each list. The origins are interleaved: 20 comes from the peer, 21 and 22 from the toolkit,
// 23 from the peer again. Choosing by origin therefore has to use the third argument, not a range
// of ids.
#define PLATFORM_MOUSE_EVENT_IDS(X)                                                                                    \
    X(CLICKED, 19, TOOLKIT)                                                                                            \
    X(DRAGGED, 20, PEER)                                                                                               \
    X(ENTERED, 21, TOOLKIT)                                                                                            \
    X(EXITED, 22, TOOLKIT)                                                                                             \
    X(MOVED, 23, PEER)                                                                                                 \
    X(PRESSED, 24, PEER)                                                                                               \
    X(RELEASED, 25, PEER)                                                                                              \
    X(WHEEL, 26, PEER)

// X(NAME, BIT): the modifier bits of an input event's modifiers word. Meta is the Command key's
// role, which Ctrl plays on X11; the Super key gives CONTROL.
#define PLATFORM_MODIFIERS(X)                                                                                          \
    X(ALT, 1)                                                                                                          \
    X(BUTTON1, 2)                                                                                                      \
    X(BUTTON2, 4)                                                                                                      \
    X(BUTTON3, 8)                                                                                                      \
    X(CONTROL, 16)                                                                                                     \
    X(META, 32)                                                                                                        \
    X(SHIFT, 64)

// Expands to "+ 1" per entry: "0 LIST(PLATFORM_COUNT_ONE)" counts a list.
#define PLATFORM_COUNT_ONE(...) +1
