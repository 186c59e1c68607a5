#include <gtest/gtest.h>

#include <vector>

#include <X11/keysym.h>

#include "platform/InputTranslator.h"
#include "ui/core/Event.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/KeyState.h"
#include "ui/widgets/windows/PlatformKeyboard.h"

namespace {

using platform::InputTranslator;
using platform::NativeInput;
using platform::PeerEvent;

// The peer event of an X11 input, as a native view hands it to the toolkit.
PeerEvent translate(const NativeInput& input)
{
    InputTranslator translator;
    PeerEvent events[InputTranslator::MAX_EVENTS];
    EXPECT_EQ(translator.translate(input, 0.0, events), 1u);
    return events[0];
}

PeerEvent keyPress(uint32_t keySym, uint32_t state)
{
    NativeInput input;
    input.type = NativeInput::KEY_PRESS;
    input.keySym = keySym;
    input.state = state;
    return translate(input);
}

// Latin-1 key syms are their characters; on a US layout each key below gives the first sym and,
// with Shift, the second. The platform's key code must give the same characters in the toolkit.
TEST(PeerEventMappingTest, KeySymsGiveTheirCharactersInTheToolkit)
{
    struct KeyCase {
        uint32_t keySym;
        uint32_t shiftedKeySym;
    };
    std::vector<KeyCase> cases = {
        {XK_minus, XK_underscore}, {XK_equal, XK_plus}, {XK_bracketleft, XK_braceleft},
        {XK_bracketright, XK_braceright}, {XK_backslash, XK_bar}, {XK_semicolon, XK_colon},
        {XK_apostrophe, XK_quotedbl}, {XK_comma, XK_less}, {XK_period, XK_greater}, {XK_slash, XK_question},
        {XK_grave, XK_asciitilde}, {XK_space, XK_space}, {XK_1, XK_exclam}, {XK_2, XK_at}, {XK_3, XK_numbersign},
        {XK_4, XK_dollar}, {XK_5, XK_percent}, {XK_6, XK_asciicircum}, {XK_7, XK_ampersand}, {XK_8, XK_asterisk},
        {XK_9, XK_parenleft}, {XK_0, XK_parenright},
    };
    for (uint32_t i = 0; i < 26; ++i) {
        cases.push_back({XK_a + i, XK_A + i});
    }
    for (const KeyCase& c : cases) {
        const PeerEvent plain = keyPress(c.keySym, 0);
        EXPECT_EQ(ui::KeyEvent::getKeyChar(plain.keyCode, plain.modifiers), static_cast<char>(c.keySym))
            << "key sym 0x" << std::hex << c.keySym;
        const PeerEvent shifted = keyPress(c.keySym, NativeInput::STATE_SHIFT);
        EXPECT_EQ(ui::KeyEvent::getKeyChar(shifted.keyCode, shifted.modifiers), static_cast<char>(c.shiftedKeySym))
            << "key sym 0x" << std::hex << c.keySym << " with Shift";
    }
}

// Ctrl plays the Command key: Ctrl+C, X and V are the toolkit's copy, cut and paste; Super (the
// toolkit's Control) and Alt are not, and none of them types a character.
TEST(PeerEventMappingTest, CtrlGivesTheCommandShortcuts)
{
    struct ShortcutCase {
        uint32_t keySym;
        uint32_t state;
        bool copy, cut, paste;
    };
    const ShortcutCase cases[] = {
        {XK_c, NativeInput::STATE_CONTROL, true, false, false},
        {XK_x, NativeInput::STATE_CONTROL, false, true, false},
        {XK_v, NativeInput::STATE_CONTROL, false, false, true},
        {XK_c, NativeInput::STATE_SUPER, false, false, false},
        {XK_v, NativeInput::STATE_ALT, false, false, false},
        {XK_c, NativeInput::STATE_CONTROL | NativeInput::STATE_SHIFT, false, false, false},
    };
    for (const ShortcutCase& c : cases) {
        const PeerEvent peer = keyPress(c.keySym, c.state);
        const ui::KeyEvent event(nullptr, peer.type, peer.when, peer.modifiers, peer.keyCode, 0);
        EXPECT_EQ(event.getId(), ui::KEY_EVENT_TYPE_PRESSED);
        EXPECT_EQ(event.isCopy(), c.copy) << "key sym 0x" << std::hex << c.keySym << " state 0x" << c.state;
        EXPECT_EQ(event.isCut(), c.cut) << "key sym 0x" << std::hex << c.keySym << " state 0x" << c.state;
        EXPECT_EQ(event.isPaste(), c.paste) << "key sym 0x" << std::hex << c.keySym << " state 0x" << c.state;
        EXPECT_EQ(ui::KeyEvent::getKeyChar(peer.keyCode, peer.modifiers), 0);
    }
}

// X11 numbers the buttons left 1, middle 2, right 3, and turns the wheel with 4 (up) and 5.
TEST(PeerEventMappingTest, ButtonsGiveTheToolkitsIdsAndModifiers)
{
    struct ButtonCase {
        uint32_t button;
        uint32_t id;
        uint32_t modifiers;
    };
    const ButtonCase cases[] = {
        {1, ui::MOUSE_EVENT_TYPE_PRESSED, ui::EVENT_MODIFIER_BUTTON1},
        {2, ui::MOUSE_EVENT_TYPE_PRESSED, ui::EVENT_MODIFIER_BUTTON2},
        {3, ui::MOUSE_EVENT_TYPE_PRESSED, ui::EVENT_MODIFIER_BUTTON3},
        {4, ui::MOUSE_EVENT_TYPE_WHEEL, 0},
        {5, ui::MOUSE_EVENT_TYPE_WHEEL, 0},
    };
    for (const ButtonCase& c : cases) {
        NativeInput input;
        input.type = NativeInput::BUTTON_PRESS;
        input.button = c.button;
        input.state = NativeInput::STATE_SHIFT;
        const PeerEvent event = translate(input);
        EXPECT_EQ(event.type, c.id) << "button " << c.button;
        EXPECT_EQ(event.modifiers, c.modifiers | ui::EVENT_MODIFIER_SHIFT) << "button " << c.button;
    }
}

void allKeysDown(ui::KeyState::KeyMap& map)
{
    map.fill(0xFF);
}

TEST(PlatformKeyboardTest, InstallReplacesTheKeyboardSource)
{
    ui::KeyState::setKeyboardSource(allKeysDown);
    EXPECT_TRUE(ui::KeyState().isPressed(ui::KeyEvent::KEY_A));
    ui::PlatformKeyboard::install();
    // No native view is attached: no key is down.
    EXPECT_FALSE(ui::KeyState().isPressed(ui::KeyEvent::KEY_A));
    ui::KeyState::setKeyboardSource(nullptr);
}

} // namespace
