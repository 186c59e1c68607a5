#include <dlfcn.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "GlDriver.h"
#include "ThreadCount.h"
#include "../../support/X11HostWindow.h"
#include "XvfbServer.h"
#include "platform/RunLoop.h"
#include "platform/X11ErrorTrap.h"
#include "platform/X11PeerView.h"
#include "ui/core/Event.h"
#include "ui/core/Global.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/KeyState.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseInfo.h"
#include "ui/core/RepaintManager.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Ref.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

namespace {

const bool s_driverKept = testsupport::keepGlDriverLoaded();

using platform::X11ErrorTrap;

// Fills itself red (or its colour) and counts the presses that reach it.
class Target : public ui::Component {
public:
    ui::Color colour{1.0f, 0.0f, 0.0f};
    int presses = 0;
    int lastX = -1;
    int lastY = -1;

protected:
    void paintComponent(ui::Graphics& g) override
    {
        g.setColor(colour);
        g.fillRect(0, 0, getWidth(), getHeight());
    }
    void processEvent(ui::Event& event) override
    {
        if (event.getId() == ui::MOUSE_EVENT_TYPE_PRESSED) {
            auto& mouse = static_cast<ui::MouseEvent&>(event);
            ++presses;
            lastX = mouse.getX();
            lastY = mouse.getY();
        }
    }
};

// A host on its own Xvfb: its top-level window at (30, 40) holds the panel's child window at
// (10, 20), 100 x 80, with a red 30 x 20 target at (10, 5) on a blue content pane.
struct NativePanelX11Test : testing::Test, testsupport::X11HostWindow {
    Target* target = new Target();

    void SetUp() override
    {
        openHost({30, 40, 300, 200}, false, {}, {10, 20, 100, 80});
        ui::Container* content = panel->getContentPane();
        content->setLayout(nullptr);
        content->setBackgroundColor(ui::Color(0.0f, 0.0f, 1.0f));
        content->setOpaque(true);
        content->add(target);
        target->setBounds(10, 5, 30, 20);
        ASSERT_TRUE(attachPanel());
        ASSERT_NE(panel->getContext(), nullptr);
    }

    void TearDown() override
    {
        util::release(target);
        closePanel();
        closeHost();
    }

    // The child window's pixel as 0xRRGGBB, read by the host.
    unsigned long pixel(int x, int y)
    {
        XImage* image = XGetImage(host, peer->getWindow(), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0xffffffffu;
        }
        const unsigned long value = XGetPixel(image, 0, 0) & 0xffffffu;
        XDestroyImage(image);
        return value;
    }
};

// The panel installs the platform's keyboard as it starts: a key-state snapshot shows the keys
// held on the server of the panel's view, and the pointer is where that server has it.
TEST_F(NativePanelX11Test, KeyStateAndPointerAreThoseOfThePanelsServer)
{
    peer->detach();
    ui::KeyState::setKeyboardSource(nullptr);
    ASSERT_TRUE(attachPanel()); // the panel starts again
    const KeyCode a = XKeysymToKeycode(host, XK_a);
    XTestFakeKeyEvent(host, a, True, CurrentTime);
    XTestFakeMotionEvent(host, DefaultScreen(host), 123, 77, CurrentTime);
    XSync(host, False); // the server has both before the view asks on its own connection

    const ui::KeyState held;
    EXPECT_TRUE(held.isPressed(ui::KeyEvent::KEY_A));
    EXPECT_FALSE(held.isPressed(ui::KeyEvent::KEY_B));
    const ui::Point pointer = ui::MouseInfo::getPointerInfo().getLocation();
    EXPECT_EQ(pointer.getX(), 123);
    EXPECT_EQ(pointer.getY(), 77);

    XTestFakeKeyEvent(host, a, False, CurrentTime);
    XSync(host, False);
    EXPECT_FALSE(ui::KeyState().isPressed(ui::KeyEvent::KEY_A));
    // Without an attached view there is nothing to read.
    peer->detach();
    EXPECT_EQ(platform::PeerView::getLastAttached(), nullptr);
    XTestFakeKeyEvent(host, a, True, CurrentTime);
    XSync(host, False);
    EXPECT_FALSE(ui::KeyState().isPressed(ui::KeyEvent::KEY_A));
    EXPECT_EQ(ui::MouseInfo::getPointerInfo().getLocation().getX(), 0);
    XTestFakeKeyEvent(host, a, False, CurrentTime);
    XSync(host, False);
}

TEST_F(NativePanelX11Test, AnExposeRepaintsTheChildWindow)
{
    panel->getGlobal()->getRepaintManager()->setAsyncPaintingEnabled(false);
    XClearArea(host, peer->getWindow(), 0, 0, 0, 0, True);
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return pixel(15, 10) == 0xff0000u; }));
    EXPECT_EQ(pixel(5, 3), 0x0000ffu);
    EXPECT_EQ(pixel(39, 24), 0xff0000u);
    EXPECT_EQ(pixel(40, 25), 0x0000ffu);
}

TEST_F(NativePanelX11Test, ASynthesisedClickReachesTheComponent)
{
    ASSERT_TRUE(pumpUntil([&] { return pixel(15, 10) == 0xff0000u; })); // mapped and drawn
    XTestFakeMotionEvent(host, DefaultScreen(host), 30 + 10 + 25, 40 + 20 + 15, 0);
    XTestFakeButtonEvent(host, 1, True, 0);
    XTestFakeButtonEvent(host, 1, False, 0);
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return target->presses == 1; }));
    EXPECT_EQ(target->lastX, 15);
    EXPECT_EQ(target->lastY, 10);
}

// Counts the frames that the display link (or a synchronous draw) replays.
struct FrameCounter : ui::RepaintManager::Observer {
    std::atomic<int> frames{0};
    void frameReplayed(uint32_t, const std::vector<util::Ref<ui::NativeRoot>>&) override { ++frames; }
    void reportsPruned(ui::NativeRoot*, uint32_t, uint32_t) override {}
};

// A host that hides its window instead of closing the editor: nothing is recorded or replayed
// and the display link's thread ends while hidden; shown again, the next frame shows what
// changed meanwhile.
TEST_F(NativePanelX11Test, AHiddenPanelDrawsNothingAndShowsWhatChangedWhenShownAgain)
{
    ui::RepaintManager* repaints = panel->getGlobal()->getRepaintManager();
    FrameCounter counter;
    repaints->setAsyncPaintingEnabled(false);
    repaints->setObserver(&counter);
    repaints->setAsyncPaintingEnabled(true);
    ASSERT_TRUE(pumpUntil([&] { return pixel(15, 10) == 0xff0000u; }));
    const size_t shownThreads = threadCount();

    XUnmapWindow(host, hostWindow);
    XSync(host, False);
    ASSERT_TRUE(pumpUntil([&] { return repaints->isPaused(); }));
    EXPECT_EQ(threadCount(), shownThreads - 1) << "the display link rests";
    const int frames = counter.frames;
    const uint32_t next = repaints->getNextFrameNumber();
    target->colour = ui::Color(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < 20; ++i) {
        target->repaint();
        loop.runOnce(0.02);
    }
    EXPECT_EQ(counter.frames, frames);
    EXPECT_EQ(repaints->getNextFrameNumber(), next) << "nothing recorded";

    XMapWindow(host, hostWindow);
    XSync(host, False);
    ASSERT_TRUE(pumpUntil([&] { return pixel(15, 10) == 0x00ff00u; }));
    EXPECT_FALSE(repaints->isPaused());
    EXPECT_GT(counter.frames, frames);
    EXPECT_EQ(threadCount(), shownThreads);

    // The display link replays again.
    const int shown = counter.frames;
    target->colour = ui::Color(1.0f, 0.0f, 0.0f);
    target->repaint();
    ASSERT_TRUE(pumpUntil([&] { return pixel(15, 10) == 0xff0000u; }));
    EXPECT_GT(counter.frames, shown);
    repaints->setAsyncPaintingEnabled(false);
    repaints->setObserver(nullptr);
}

// The host destroys its window while the display link renders into ours: our error handler
// keeps the process alive and the panel leaves the window.
TEST_F(NativePanelX11Test, TheParentDestroyedWhileTheDisplayLinkRenders)
{
    ASSERT_TRUE(panel->getGlobal()->getRepaintManager()->isAsyncPaintingEnabled());
    ASSERT_TRUE(pumpUntil([&] { return pixel(15, 10) == 0xff0000u; }));
    for (int i = 0; i < 10; ++i) {
        target->repaint();
        loop.runOnce(0.02);
    }
    target->repaint();
    XDestroyWindow(host, hostWindow);
    XSync(host, False);
    ASSERT_TRUE(pumpUntil([&] { return !peer->isAttached(); }));
    EXPECT_EQ(panel->getGlobal(), nullptr);
    EXPECT_EQ(panel->getContext(), nullptr);
}

} // namespace
