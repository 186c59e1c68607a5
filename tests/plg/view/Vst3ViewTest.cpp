/*
 * Checks how the editor view translates a host's key codes and modifier bits into the toolkit's,
 * and how it behaves with no editor open. The last test feeds a panel's resize event to the view
 * and reads the resulting request back from the host's frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/PlugFrame.h"
#include "platform/HeadlessPeerView.h"
#include "plg/view/Vst3View.h"
#include "ui/core/ComponentEvent.h"
#include "ui/core/Event.h"
#include "ui/core/KeyEvent.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"
#include "vst3/KeyCodes.h"

using namespace Steinberg;

TEST(Vst3ViewTest, HostKeyCodesBecomeMacKeyCodes)
{
    constexpr int32_t U = ui::KeyEvent::CHAR_UNDEFINED;
    // Host keys without a Mac counterpart must give CHAR_UNDEFINED, as must 58, -1 and 32767,
    // which cover negative and very large input. The mapping is not one to one: RETURN and ENTER
    // both give 36, PRINT and SNAPSHOT both 105.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, U}, {KEY_BACK, 51}, {KEY_TAB, 48}, {KEY_CLEAR, U}, {KEY_RETURN, 36}, {KEY_ENTER, 36},
        {KEY_PAUSE, 113}, {KEY_ESCAPE, 53}, {KEY_SPACE, 49}, {KEY_NEXT, U}, {KEY_END, 119}, {KEY_HOME, 115},
        {KEY_LEFT, 123}, {KEY_UP, 126}, {KEY_RIGHT, 124}, {KEY_DOWN, 125}, {KEY_PAGEUP, 116},
        {KEY_PAGEDOWN, 121}, {KEY_SELECT, U}, {KEY_PRINT, 105}, {KEY_SNAPSHOT, 105}, {KEY_INSERT, 114},
        {KEY_DELETE, 117}, {KEY_HELP, U}, {KEY_NUMPAD0, U}, {KEY_NUMPAD5, U}, {KEY_NUMPAD9, U},
        {KEY_MULTIPLY, U}, {KEY_DIVIDE, U}, {KEY_F1, 122}, {KEY_F2, 120}, {KEY_F3, 99}, {KEY_F4, 118},
        {KEY_F5, 96}, {KEY_F6, 97}, {KEY_F7, 98}, {KEY_F8, 100}, {KEY_F9, 101}, {KEY_F10, 109},
        {KEY_F11, 103}, {KEY_F12, 111}, {KEY_NUMLOCK, 71}, {KEY_SCROLL, 145}, {KEY_SHIFT, 56},
        {KEY_CONTROL, 59}, {KEY_ALT, 55}, {KEY_EQUALS, 24}, {58, U}, {-1, U}, {32767, U}};
    for (const auto& [vst3, mac] : cases) {
        EXPECT_EQ(plg::Vst3View::convertKeyCode(vst3), mac) << vst3;
    }
}

TEST(Vst3ViewTest, HostModifiersBecomeToolkitModifiersBitByBit)
{
    // 0xf sets all four host modifiers, so the result is 64 + 1 + 32 + 16 = 113. 0x30 holds only
    // bits outside those four, which must be dropped rather than passed through.
    const std::pair<int32_t, uint32_t> cases[] = {{0, 0u}, {kShiftKey, ui::EVENT_MODIFIER_SHIFT},
        {kAlternateKey, ui::EVENT_MODIFIER_ALT}, {kCommandKey, ui::EVENT_MODIFIER_META},
        {kControlKey, ui::EVENT_MODIFIER_CONTROL},
        {kShiftKey | kControlKey, ui::EVENT_MODIFIER_SHIFT | ui::EVENT_MODIFIER_CONTROL},
        {0xf, 64u | 1u | 32u | 16u}, {0x30, 0u}};
    for (const auto& [vst3, modifiers] : cases) {
        EXPECT_EQ(plg::Vst3View::convertModifiers(vst3), modifiers) << vst3;
    }
}

// The host keeps the keys that reach no editor for its own shortcuts.
TEST(Vst3ViewTest, KeysOfAClosedEditorAreNotHandled)
{
    auto* view = new plg::Vst3View(nullptr, nullptr);
    EXPECT_EQ(view->onKeyDown('a', 0, 0), kResultFalse);
    EXPECT_EQ(view->onKeyDown(0, KEY_F1, kShiftKey), kResultFalse);
    EXPECT_EQ(view->onKeyUp(0, KEY_F1, 0), kResultFalse);
    // Starts non-zero so that the zeros below prove getSize wrote them.
    ViewRect size{1, 2, 3, 4};
    EXPECT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.right, 0);
    EXPECT_EQ(size.bottom, 0);
    EXPECT_EQ(view->release(), 0u);
}

// The panel's place in its window is no part of the size the host is asked for.
TEST(Vst3ViewTest, APanelResizeAsksTheHostForThePanelsSizeWhereverItStands)
{
    auto* view = new plg::Vst3View(nullptr, nullptr);
    ui::NativePanel* panel = ui::NativePanel::create();
    ASSERT_NE(panel, nullptr);
    panel->getView()->setPeerView(std::make_unique<platform::HeadlessPeerView>());
    // The x of 10 makes a mistake visible: a request that included the panel's position would have
    // left at 10 or right at 710 instead of 0 and 700.
    panel->setBounds(ui::Rectangle(10, 0, 700, 300));
    ui::ComponentEvent event(panel, ui::COMPONENT_EVENT_TYPE_RESIZED);
    // Without a frame the request goes nowhere.
    view->componentResized(event);
    auto* frame = new vst3host::PlugFrame;
    EXPECT_EQ(view->setFrame(frame), kResultOk);
    view->componentResized(event);
    // Exactly one request also shows that the event sent before setFrame was dropped, not kept and
    // sent once a frame arrived.
    ASSERT_EQ(frame->getRequests().size(), 1u);
    const ViewRect rect = frame->getRequests()[0];
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 700);
    EXPECT_EQ(rect.bottom, 300);
    // The view goes first, while the frame and panel it worked with are still alive; a count of 0
    // shows that nothing else kept a reference to it.
    EXPECT_EQ(view->release(), 0u);
    frame->release();
    panel->dispose();
    util::release(panel);
}
