#include <gtest/gtest.h>

#include "platform/MacKeyCode.h"
#include "platform/PeerEvent.h"
#include "ui/core/Event.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/KeyState.h"
#include "ui/widgets/windows/PlatformKeyboard.h"

namespace {

using platform::MacKeyCode;
using platform::PeerEvent;

// The platform layer repeats the toolkit's numbers so that the native view maps them one to one.
TEST(PeerEventMappingTest, KeyCodesAreTheToolkits)
{
    const std::pair<int32_t, int32_t> pairs[] = {
        {MacKeyCode::NONE, ui::KeyEvent::CHAR_UNDEFINED},
        {MacKeyCode::KEY_TAB, ui::KeyEvent::KEY_TAB}, {MacKeyCode::KEY_RETURN, ui::KeyEvent::KEY_RETURN},
        {MacKeyCode::KEY_CAPS_LOCK, ui::KeyEvent::KEY_CAPS_LOCK}, {MacKeyCode::KEY_ESCAPE, ui::KeyEvent::KEY_ESCAPE},
        {MacKeyCode::KEY_SPACE, ui::KeyEvent::KEY_SPACE}, {MacKeyCode::KEY_BACKSPACE, ui::KeyEvent::KEY_BACKSPACE},
        {MacKeyCode::KEY_PAGE_UP, ui::KeyEvent::KEY_PAGE_UP}, {MacKeyCode::KEY_PAGE_DOWN, ui::KeyEvent::KEY_PAGE_DOWN},
        {MacKeyCode::KEY_END, ui::KeyEvent::KEY_END}, {MacKeyCode::KEY_HOME, ui::KeyEvent::KEY_HOME},
        {MacKeyCode::KEY_LEFT, ui::KeyEvent::KEY_LEFT}, {MacKeyCode::KEY_UP, ui::KeyEvent::KEY_UP},
        {MacKeyCode::KEY_RIGHT, ui::KeyEvent::KEY_RIGHT}, {MacKeyCode::KEY_DOWN, ui::KeyEvent::KEY_DOWN},
        {MacKeyCode::KEY_INSERT, ui::KeyEvent::KEY_INSERT}, {MacKeyCode::KEY_DELETE, ui::KeyEvent::KEY_DELETE},
        {MacKeyCode::KEY_NUM_LOCK, ui::KeyEvent::KEY_NUM_LOCK}, {MacKeyCode::KEY_SCROLL, ui::KeyEvent::KEY_SCROLL},
        {MacKeyCode::KEY_F1, ui::KeyEvent::KEY_F1}, {MacKeyCode::KEY_F2, ui::KeyEvent::KEY_F2},
        {MacKeyCode::KEY_F3, ui::KeyEvent::KEY_F3}, {MacKeyCode::KEY_F4, ui::KeyEvent::KEY_F4},
        {MacKeyCode::KEY_F5, ui::KeyEvent::KEY_F5}, {MacKeyCode::KEY_F6, ui::KeyEvent::KEY_F6},
        {MacKeyCode::KEY_F7, ui::KeyEvent::KEY_F7}, {MacKeyCode::KEY_F8, ui::KeyEvent::KEY_F8},
        {MacKeyCode::KEY_F9, ui::KeyEvent::KEY_F9}, {MacKeyCode::KEY_F10, ui::KeyEvent::KEY_F10},
        {MacKeyCode::KEY_F11, ui::KeyEvent::KEY_F11}, {MacKeyCode::KEY_F12, ui::KeyEvent::KEY_F12},
        {MacKeyCode::KEY_F13, ui::KeyEvent::KEY_F13}, {MacKeyCode::KEY_F14, ui::KeyEvent::KEY_F14},
        {MacKeyCode::KEY_F15, ui::KeyEvent::KEY_F15}, {MacKeyCode::KEY_F16, ui::KeyEvent::KEY_F16},
        {MacKeyCode::KEY_LEFT_SHIFT, ui::KeyEvent::KEY_LEFT_SHIFT},
        {MacKeyCode::KEY_RIGHT_SHIFT, ui::KeyEvent::KEY_RIGHT_SHIFT},
        {MacKeyCode::KEY_LEFT_CONTROL, ui::KeyEvent::KEY_LEFT_CONTROL},
        {MacKeyCode::KEY_RIGHT_CONTROL, ui::KeyEvent::KEY_RIGHT_CONTROL},
        {MacKeyCode::KEY_LEFT_ALT, ui::KeyEvent::KEY_LEFT_ALT}, {MacKeyCode::KEY_RIGHT_ALT, ui::KeyEvent::KEY_RIGHT_ALT},
        {MacKeyCode::KEY_APPLE, ui::KeyEvent::KEY_APPLE},
        {MacKeyCode::KEY_0, ui::KeyEvent::KEY_0}, {MacKeyCode::KEY_1, ui::KeyEvent::KEY_1},
        {MacKeyCode::KEY_2, ui::KeyEvent::KEY_2}, {MacKeyCode::KEY_3, ui::KeyEvent::KEY_3},
        {MacKeyCode::KEY_4, ui::KeyEvent::KEY_4}, {MacKeyCode::KEY_5, ui::KeyEvent::KEY_5},
        {MacKeyCode::KEY_6, ui::KeyEvent::KEY_6}, {MacKeyCode::KEY_7, ui::KeyEvent::KEY_7},
        {MacKeyCode::KEY_8, ui::KeyEvent::KEY_8}, {MacKeyCode::KEY_9, ui::KeyEvent::KEY_9},
        {MacKeyCode::KEY_A, ui::KeyEvent::KEY_A}, {MacKeyCode::KEY_B, ui::KeyEvent::KEY_B},
        {MacKeyCode::KEY_C, ui::KeyEvent::KEY_C}, {MacKeyCode::KEY_D, ui::KeyEvent::KEY_D},
        {MacKeyCode::KEY_E, ui::KeyEvent::KEY_E}, {MacKeyCode::KEY_F, ui::KeyEvent::KEY_F},
        {MacKeyCode::KEY_G, ui::KeyEvent::KEY_G}, {MacKeyCode::KEY_H, ui::KeyEvent::KEY_H},
        {MacKeyCode::KEY_I, ui::KeyEvent::KEY_I}, {MacKeyCode::KEY_J, ui::KeyEvent::KEY_J},
        {MacKeyCode::KEY_K, ui::KeyEvent::KEY_K}, {MacKeyCode::KEY_L, ui::KeyEvent::KEY_L},
        {MacKeyCode::KEY_M, ui::KeyEvent::KEY_M}, {MacKeyCode::KEY_N, ui::KeyEvent::KEY_N},
        {MacKeyCode::KEY_O, ui::KeyEvent::KEY_O}, {MacKeyCode::KEY_P, ui::KeyEvent::KEY_P},
        {MacKeyCode::KEY_Q, ui::KeyEvent::KEY_Q}, {MacKeyCode::KEY_R, ui::KeyEvent::KEY_R},
        {MacKeyCode::KEY_S, ui::KeyEvent::KEY_S}, {MacKeyCode::KEY_T, ui::KeyEvent::KEY_T},
        {MacKeyCode::KEY_U, ui::KeyEvent::KEY_U}, {MacKeyCode::KEY_V, ui::KeyEvent::KEY_V},
        {MacKeyCode::KEY_W, ui::KeyEvent::KEY_W}, {MacKeyCode::KEY_X, ui::KeyEvent::KEY_X},
        {MacKeyCode::KEY_Y, ui::KeyEvent::KEY_Y}, {MacKeyCode::KEY_Z, ui::KeyEvent::KEY_Z},
        {MacKeyCode::KEY_MINUS, ui::KeyEvent::KEY_MINUS}, {MacKeyCode::KEY_EQUAL, ui::KeyEvent::KEY_EQUAL},
        {MacKeyCode::KEY_LEFT_BRACKET, ui::KeyEvent::KEY_LEFT_BRACKET},
        {MacKeyCode::KEY_RIGHT_BRACKET, ui::KeyEvent::KEY_RIGHT_BRACKET},
        {MacKeyCode::KEY_BACKWARD_SLASH, ui::KeyEvent::KEY_BACKWARD_SLASH},
        {MacKeyCode::KEY_SEMICOLON, ui::KeyEvent::KEY_SEMICOLON}, {MacKeyCode::KEY_QUOTE, ui::KeyEvent::KEY_QUOTE},
        {MacKeyCode::KEY_COMMA, ui::KeyEvent::KEY_COMMA}, {MacKeyCode::KEY_PERIOD, ui::KeyEvent::KEY_PERIOD},
        {MacKeyCode::KEY_FORWARD_SLASH, ui::KeyEvent::KEY_FORWARD_SLASH},
        {MacKeyCode::KEY_GRAVE, ui::KeyEvent::KEY_GRAVE},
    };
    for (const auto& [platformCode, toolkitCode] : pairs) {
        EXPECT_EQ(platformCode, toolkitCode);
    }
}

TEST(PeerEventMappingTest, EventIdsAndModifiersAreTheToolkits)
{
    const std::pair<uint32_t, uint32_t> pairs[] = {
        {PeerEvent::KEY_PRESSED, ui::KEY_EVENT_TYPE_PRESSED},
        {PeerEvent::KEY_RELEASED, ui::KEY_EVENT_TYPE_RELEASED},
        {PeerEvent::MOUSE_DRAGGED, ui::MOUSE_EVENT_TYPE_DRAGGED},
        {PeerEvent::MOUSE_MOVED, ui::MOUSE_EVENT_TYPE_MOVED},
        {PeerEvent::MOUSE_PRESSED, ui::MOUSE_EVENT_TYPE_PRESSED},
        {PeerEvent::MOUSE_RELEASED, ui::MOUSE_EVENT_TYPE_RELEASED},
        {PeerEvent::MOUSE_WHEEL, ui::MOUSE_EVENT_TYPE_WHEEL},
        {PeerEvent::MODIFIER_ALT, ui::EVENT_MODIFIER_ALT},
        {PeerEvent::MODIFIER_BUTTON1, ui::EVENT_MODIFIER_BUTTON1},
        {PeerEvent::MODIFIER_BUTTON2, ui::EVENT_MODIFIER_BUTTON2},
        {PeerEvent::MODIFIER_BUTTON3, ui::EVENT_MODIFIER_BUTTON3},
        {PeerEvent::MODIFIER_CONTROL, ui::EVENT_MODIFIER_CONTROL},
        {PeerEvent::MODIFIER_META, ui::EVENT_MODIFIER_META},
        {PeerEvent::MODIFIER_SHIFT, ui::EVENT_MODIFIER_SHIFT},
    };
    for (const auto& [platformValue, toolkitValue] : pairs) {
        EXPECT_EQ(platformValue, toolkitValue);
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
