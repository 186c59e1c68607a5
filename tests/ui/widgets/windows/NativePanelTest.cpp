/*
 * Runs a native panel against a headless surface, with a manual clock and a run loop in place of
 * real time. Input, exposes, hiding and detaching enter through the peer view, and deferred work
 * runs when a test moves the clock and calls the loop. Results come back in three ways: pixels
 * read from the GL surface, the events that a recording component has seen, and the repaint
 * manager's next frame number, which tells whether a draw was recorded. The fixture attaches the
 * panel before each test, since the global, the context and the repaint manager depend on the
 * surface.
 */
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GlDriver.h"
#include "platform/GlContext.h"
#include "platform/HeadlessPeerView.h"
#include "platform/MacKeyCode.h"
#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "ui/core/ComponentListener.h"
#include "ui/core/Event.h"
#include "ui/core/Global.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseWheelEvent.h"
#include "ui/core/RepaintManager.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/Graphics.h"
#include "ui/platform/Context.h"
#include "ui/widgets/menus/MenuSelectionManager.h"
#include "ui/widgets/panes/RootPane.h"
#include "ui/widgets/tooltips/ToolTipManager.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/ClassPair.h"

// LeakSanitizer finds this hook at run time by its plain symbol name, so the C linkage and the
// exact spelling are both needed.
extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

// Mesa's rasteriser threads synchronise in code that ThreadSanitizer does not see.
extern "C" const char* __tsan_default_suppressions()
{
    // One suppression per line, as type:pattern. The race and deadlock entries drop reports whose
    // stacks touch the named library, while called_from_lib ignores the intercepted calls that
    // come from it.
    return "race:swrast_dri.so\nrace:libgallium\nrace:libLLVM\nrace:libglapi.so\ncalled_from_lib:swrast_dri.so\n"
           "deadlock:libLLVM\ndeadlock:swrast_dri.so\n";
}

namespace {

using platform::NativeInput;

// A component that fills itself with a colour and records what reaches it.
class Target : public ui::Component {
public:
    // One flat record for the event kinds the tests look at. Fields that do not apply to a kind
    // stay 0, so check the id before reading a position or a key.
    struct Seen {
        uint32_t id;
        int x;
        int y;
        uint32_t modifiers;
        uint32_t clickCount;
        int32_t keyCode;
        char keyChar;
        int32_t scrollAmount;
    };
    std::vector<Seen> seen;
    ui::Color color{1.0f, 0.0f, 0.0f};
    // Makes painting ask for font metrics and text bounds as well, so that a test can see whether
    // measuring blocks the recording.
    bool measure = false;

    // The key test clicks the target and then expects keys to arrive at it, which needs a
    // component that can take the focus.
    Target() { setFocusable(true); }

protected:
    void paintComponent(ui::Graphics& g) override
    {
        if (measure) {
            // The metrics call takes a reference, so a missing font has to be skipped here; the
            // string bounds are asked for either way.
            ui::Font* font = g.getFont();
            if (font != nullptr) {
                g.getFontMetrics(*font);
            }
            g.getStringBounds("measured");
        }
        g.setColor(color);
        g.fillRect(0, 0, getWidth(), getHeight());
    }
    void processEvent(ui::Event& event) override
    {
        // The event is only recorded and not handed on to the base class, so the base handling in
        // processEvent does not run for a target.
        Seen s{event.getId(), 0, 0, 0, 0, 0, 0, 0};
        // A test of its own rather than part of the chain below, so that a wheel event that is
        // also a mouse event gets its scroll amount and its position.
        if (auto* wheel = dynamic_cast<ui::MouseWheelEvent*>(&event)) {
            s.scrollAmount = wheel->getScrollAmount();
        }
        if (auto* mouse = dynamic_cast<ui::MouseEvent*>(&event)) {
            s.x = mouse->getX();
            s.y = mouse->getY();
            s.modifiers = mouse->getModifiers();
            s.clickCount = mouse->getClickCount();
        } else if (auto* key = dynamic_cast<ui::KeyEvent*>(&event)) {
            s.modifiers = key->getModifiers();
            s.keyCode = key->getKeyCode();
            s.keyChar = key->getKeyChar();
        }
        seen.push_back(s);
    }
};

// Smoothed lines, an oval and text at a phase that moves them, partly outside its own
// bounds' middle: what a partial frame must draw exactly as a whole one does.
class Sketch : public ui::Component {
public:
    int phase = 0;

protected:
    void paintComponent(ui::Graphics& g) override
    {
        g.setColor(ui::Color(0.2f, 0.8f, 0.3f, 0.7f));
        g.fillOval(phase, 1, 9, 7);
        g.setColor(ui::Color(1.0f, 1.0f, 0.0f, 0.8f));
        // The phase lifts the line's right end: at 15 x 12 and phase 3 it ends at (15, 8.5). The
        // half units put smoothed edges between pixels, where a wrongly clipped partial frame
        // would show.
        g.drawLine(0.5f, 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight() - phase) - 0.5f);
        g.setColor(ui::Color(1.0f, 1.0f, 1.0f));
        g.drawString(phase % 2 == 0 ? "Ag" : "gA", 2.0f, static_cast<float>(getHeight() - 2));
    }
};

// Notes each move and resize and can answer a resize with another setBounds from inside the
// notice. The panel pointer must be set before the listener is added, because a resize reads the
// size through it.
class SizeListener : public ui::ComponentListener {
public:
    std::vector<std::string> notices;
    ui::NativePanel* panel = nullptr;
    // The first resize moves the panel once more (a host that corrects the size).
    bool correct = false;
    // Every resize changes the size again (a layout that never settles).
    bool restless = false;

    void componentHidden(ui::ComponentEvent&) override {}
    void componentMoved(ui::ComponentEvent&) override { notices.push_back("moved"); }
    void componentResized(ui::ComponentEvent&) override
    {
        // The size is noted before any correction below, so a notice tells what the panel had when
        // the listener was called.
        notices.push_back("resized " + std::to_string(panel->getWidth()) + "x" + std::to_string(panel->getHeight()));
        if (correct) {
            // Cleared before the bounds change, because that change can bring another resize
            // notice, which must not correct again.
            correct = false;
            panel->setBounds(ui::Rectangle(0, 0, 50, 35));
        } else if (restless) {
            // One wider than now, so the new size differs from the last: 60, 61, 62 and so on.
            panel->setBounds(ui::Rectangle(0, 0, panel->getWidth() + 1, 35));
        }
    }
    void componentShown(ui::ComponentEvent&) override {}
};

// A 40 x 30 panel in a headless surface, with a red 8 x 6 target at (10, 5) on the content
// pane's own background. Painting is synchronous unless a test switches it on.
struct NativePanelTest : testing::Test {
    platform::ManualClock clock{50.0};
    platform::RunLoop loop{&clock};
    ui::NativePanel* panel = nullptr;
    platform::HeadlessPeerView* peer = nullptr;
    // The fixture owns the reference that comes with creating the target; the content pane takes
    // its own when the target is added. TearDown gives the fixture's one back.
    Target* target = new Target();

    // The order matters: the peer gets its frame before the view takes it over, the tree is built
    // before the attach, and the repaint manager is touched last because it is reached through the
    // global, which is there only while attached.
    void SetUp() override
    {
        panel = ui::NativePanel::create();
        ASSERT_NE(panel, nullptr);
        auto view = std::make_unique<platform::HeadlessPeerView>(&clock);
        // The view takes ownership of the peer just below; this plain pointer stays for injecting
        // input.
        peer = view.get();
        peer->setFrame({0, 0, 40, 30});
        panel->getView()->setPeerView(std::move(view));
        ui::Container* content = panel->getContentPane();
        content->setLayout(nullptr);
        content->setBackgroundColor(ui::Color(0.0f, 0.0f, 1.0f));
        content->setOpaque(true);
        content->add(target);
        target->setBounds(10, 5, 8, 6);
        ASSERT_TRUE(peer->attach(7));
        ASSERT_NE(panel->getGlobal(), nullptr);
        ASSERT_NE(panel->getContext(), nullptr);
        manager()->setAsyncPaintingEnabled(false);
    }
    void TearDown() override
    {
        util::release(target);
        panel->dispose();
        util::release(panel);
    }

    // Looked up on each call, since detaching drops the global. It needs an attached panel.
    ui::RepaintManager* manager() const { return panel->getGlobal()->getRepaintManager(); }

    // The surface's pixels as 0xRRGGBB, rows from the top.
    std::vector<uint32_t> read(int& width, int& height)
    {
        ui::Context* context = panel->getContext();
        // The lock keeps a replay on another thread out while the pixels are read.
        context->lock();
        context->makeCurrent();
        width = context->getWidth();
        height = context->getHeight();
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        // Rows are packed without padding, which the index arithmetic below counts on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // Let go of before the unlock: a GL context can be current on only one thread at a time,
        // so the next holder could not take it otherwise.
        ui::Context::setCurrent(nullptr);
        context->unlock();
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // GL returns the bottom row first. With a height of 30, y = 0 takes row 29 of the
                // buffer.
                const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                pixels[static_cast<size_t>(y) * width + x] = (p[0] << 16) | (p[1] << 8) | p[2];
            }
        }
        return pixels;
    }

    // The state holds what was down before the event, which is why the tests pass STATE_BUTTON1
    // with a release but not with a press.
    NativeInput button(NativeInput::Type type, uint32_t number, double x, double y, uint32_t state = 0)
    {
        NativeInput input;
        input.type = type;
        input.button = number;
        input.x = x;
        input.y = y;
        input.state = state;
        return input;
    }
};

TEST_F(NativePanelTest, ViewClassHasAUniqueNameAndThePanelARootPane)
{
    ASSERT_NE(ui::CocoaPanel::getClass(), nullptr);
    // A search with rfind that may start only at 0 is a prefix test; what follows the prefix is
    // left open, as the name is made unique.
    EXPECT_EQ(std::string(ui::CocoaPanel::getClass()->getName()).rfind("UICocoaPanel", 0), 0u);
    EXPECT_EQ(panel->getComponentCount(), 1u);
    EXPECT_NE(panel->getRootPane(), nullptr);
    EXPECT_EQ(ui::NativePanel::create(ui::NATIVE_PEER_TYPE_HWND), nullptr);
    EXPECT_EQ(ui::NativePanel::create(ui::NATIVE_PEER_TYPE_HIVIEW), nullptr);
}

TEST_F(NativePanelTest, ItsGlobalHoldsTheMenusAndToolTipsOfTheWidgetFamilies)
{
    const ui::Global* global = panel->getGlobal();
    // A dynamic_cast yields null for a missing object as well as for one of another class, so each
    // check covers both.
    EXPECT_NE(dynamic_cast<ui::MenuSelectionManager*>(global->getMenuRouter()), nullptr);
    EXPECT_NE(dynamic_cast<ui::ToolTipManager*>(global->getToolTipRegistry()), nullptr);
    EXPECT_NE(global->getEventDispatcher(), nullptr);
    EXPECT_NE(global->getTransitionManager(), nullptr);
}

TEST_F(NativePanelTest, AnExposePaintsTheTreeAndLeavesNoContextCurrent)
{
    peer->injectExpose();
    // The draw never makes the context current outside the replay's locks.
    EXPECT_EQ(platform::GlContext::getCurrent(), nullptr);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = read(width, height);
    ASSERT_EQ(width, 40);
    ASSERT_EQ(height, 30);
    // Pixels are indexed as y * 40 + x. The target covers x 10 to 17 and y 5 to 10, so (10, 5) and
    // (17, 10) are its outermost corners, and (10, 4), (17, 11) and (18, 10) lie just outside.
    EXPECT_EQ(pixels[5 * 40 + 10], 0xff0000u);
    EXPECT_EQ(pixels[10 * 40 + 17], 0xff0000u);
    EXPECT_EQ(pixels[4 * 40 + 10], 0x0000ffu);
    EXPECT_EQ(pixels[11 * 40 + 17], 0x0000ffu);
    EXPECT_EQ(pixels[10 * 40 + 18], 0x0000ffu);
    EXPECT_EQ(pixels[0], 0x0000ffu);
}

TEST_F(NativePanelTest, ScaleAndBackingScaleSizeTheSurfaceAndKeepTheToolkitBounds)
{
    panel->setScale(2.0);
    EXPECT_EQ(panel->getBounds(), ui::Rectangle(0, 0, 40, 30));
    EXPECT_EQ(panel->getNativeBounds(), ui::Rectangle(0, 0, 80, 60));
    // The backing scale multiplies the panel's scale: 2 x 1.5 gives 3 device pixels per toolkit
    // unit, hence 120 x 90 below.
    peer->setBackingScale(1.5);
    peer->injectExpose();
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = read(width, height);
    ASSERT_EQ(width, 120);
    ASSERT_EQ(height, 90);
    // The target covers (10, 5) to (18, 11) in toolkit units: 3 pixels each.
    EXPECT_EQ(pixels[16 * 120 + 31], 0xff0000u);
    // In device pixels the target spans x 30 to 53 and y 15 to 32, so row 32 is its last one,
    // while row 14 and column 55 are outside.
    EXPECT_EQ(pixels[32 * 120 + 52], 0xff0000u);
    EXPECT_EQ(pixels[14 * 120 + 31], 0x0000ffu);
    EXPECT_EQ(pixels[16 * 120 + 55], 0x0000ffu);
    panel->setScale(1.0);
    EXPECT_EQ(panel->getNativeBounds(), ui::Rectangle(0, 0, 40, 30));
}

TEST_F(NativePanelTest, AResizeThatTheListenerCorrectsEndsWithTheFinalSizeNoticed)
{
    SizeListener listener;
    listener.panel = panel;
    listener.correct = true;
    panel->addComponentListener(&listener);
    panel->setBounds(ui::Rectangle(0, 0, 60, 40));
    // The listener lives on the stack, so it has to be off the panel before the test returns.
    panel->removeComponentListener(&listener);
    ASSERT_FALSE(listener.notices.empty());
    // Only the first and the last notice are fixed; how many come in between is left open.
    EXPECT_EQ(listener.notices.front(), "resized 60x40");
    EXPECT_EQ(listener.notices.back(), "resized 50x35");
    EXPECT_EQ(panel->getBounds(), ui::Rectangle(0, 0, 50, 35));
}

TEST_F(NativePanelTest, ALayoutThatNeverSettlesDoesNotHangTheReshape)
{
    SizeListener listener;
    listener.panel = panel;
    listener.restless = true;
    panel->addComponentListener(&listener);
    // The listener asks for another size at each notice, so this call returns only because the
    // panel stops after some rounds.
    panel->setBounds(ui::Rectangle(0, 0, 60, 40));
    panel->removeComponentListener(&listener);
    // A bounded number of rounds, each noticed once.
    EXPECT_GE(listener.notices.size(), 2u);
    EXPECT_LE(listener.notices.size(), 8u);
}

TEST_F(NativePanelTest, ClicksReachTheTargetInToolkitUnitsWithCountsAndModifiers)
{
    panel->setScale(2.0);
    // Native (24, 14) is toolkit (12, 7): (2, 2) in the target.
    clock.setTime(60.0);
    peer->inject(button(NativeInput::BUTTON_PRESS, 1, 24, 14, NativeInput::STATE_SHIFT));
    peer->inject(button(NativeInput::BUTTON_RELEASE, 1, 24, 14, NativeInput::STATE_BUTTON1));
    // The second click comes 0.2 s later and one toolkit unit away in each direction, still close
    // enough to count as a double click.
    clock.setTime(60.2);
    peer->inject(button(NativeInput::BUTTON_PRESS, 1, 26, 16));
    peer->inject(button(NativeInput::BUTTON_RELEASE, 1, 26, 16, NativeInput::STATE_BUTTON1));
    std::vector<Target::Seen> presses;
    for (const Target::Seen& s : target->seen) {
        // The target may also see enters and moves on the way, which would shift the indices used
        // below.
        if (s.id == ui::MOUSE_EVENT_TYPE_PRESSED || s.id == ui::MOUSE_EVENT_TYPE_RELEASED) {
            presses.push_back(s);
        }
    }
    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[0].x, 2);
    EXPECT_EQ(presses[0].y, 2);
    EXPECT_EQ(presses[0].clickCount, 1u);
    // The press was sent with Shift alone as its state; the panel adds the button that is going
    // down.
    EXPECT_EQ(presses[0].modifiers, static_cast<uint32_t>(ui::EVENT_MODIFIER_BUTTON1 | ui::EVENT_MODIFIER_SHIFT));
    // Native (26, 16) is toolkit (13, 8), less the target's origin (10, 5). Entry 2 is the second
    // press and entry 3 its release.
    EXPECT_EQ(presses[2].x, 3);
    EXPECT_EQ(presses[2].y, 3);
    EXPECT_EQ(presses[2].clickCount, 2u);
    EXPECT_EQ(presses[3].id, static_cast<uint32_t>(ui::MOUSE_EVENT_TYPE_RELEASED));
    EXPECT_EQ(presses[3].clickCount, 2u);
}

TEST_F(NativePanelTest, WheelButtonsScrollTheComponentUnderThePointer)
{
    // Buttons 4 and 5 are the two turns of the wheel, each sent as a press without a release.
    peer->inject(button(NativeInput::BUTTON_PRESS, 4, 12, 7));
    peer->inject(button(NativeInput::BUTTON_PRESS, 5, 12, 7));
    std::vector<int32_t> amounts;
    for (const Target::Seen& s : target->seen) {
        if (s.id == ui::MOUSE_EVENT_TYPE_WHEEL) {
            amounts.push_back(s.scrollAmount);
        }
    }
    // A turn up (away from the user) scrolls back.
    EXPECT_EQ(amounts, (std::vector<int32_t>{-1, 1}));
}

TEST_F(NativePanelTest, KeysReachTheFocusedTargetAsPressedAndTyped)
{
    // The click gives the target the focus; what it recorded for that is thrown away before the
    // keys are sent.
    peer->inject(button(NativeInput::BUTTON_PRESS, 1, 12, 7));
    peer->inject(button(NativeInput::BUTTON_RELEASE, 1, 12, 7, NativeInput::STATE_BUTTON1));
    target->seen.clear();
    struct Case {
        uint32_t state;
        uint32_t keySym;
        const char* text;
        std::vector<uint32_t> ids;
        uint32_t modifiers;
    };
    const Case cases[] = {
        {0, 'a', "a", {ui::KEY_EVENT_TYPE_PRESSED, ui::KEY_EVENT_TYPE_TYPED}, 0},
        // Ctrl is the Command key: no typed event.
        {NativeInput::STATE_CONTROL, 'c', "\x03", {ui::KEY_EVENT_TYPE_PRESSED}, ui::EVENT_MODIFIER_META},
        // Not ASCII: only the press.
        {0, 0xe9, "\xe9", {ui::KEY_EVENT_TYPE_PRESSED}, 0},
    };
    for (const Case& c : cases) {
        target->seen.clear();
        NativeInput key;
        key.type = NativeInput::KEY_PRESS;
        key.state = c.state;
        key.keySym = c.keySym;
        snprintf(key.text, sizeof key.text, "%s", c.text);
        // The length leaves out the terminating zero that snprintf writes.
        key.textLength = std::string(c.text).size();
        peer->inject(key);
        std::vector<uint32_t> ids;
        for (const Target::Seen& s : target->seen) {
            ids.push_back(s.id);
            EXPECT_EQ(s.modifiers, c.modifiers) << c.keySym;
        }
        EXPECT_EQ(ids, c.ids) << c.keySym;
    }
    // The table compares ids and modifiers only, so one more key checks the contents: the key code
    // on the pressed event and the character on the typed one.
    target->seen.clear();
    NativeInput key;
    key.type = NativeInput::KEY_PRESS;
    key.keySym = 'a';
    key.text[0] = 'a';
    key.textLength = 1;
    peer->inject(key);
    ASSERT_EQ(target->seen.size(), 2u);
    EXPECT_EQ(target->seen[0].keyCode, platform::MacKeyCode::KEY_A);
    EXPECT_EQ(target->seen[1].keyChar, 'a');
}

TEST_F(NativePanelTest, ASynchronousDrawDoesNotAskForItself)
{
    peer->injectExpose();
    // The number goes up by one for each recorded frame, so an unchanged number means that nothing
    // was drawn.
    const uint32_t next = manager()->getNextFrameNumber();
    for (int i = 0; i < 5; ++i) {
        clock.advance(0.1);
        loop.runDue();
    }
    EXPECT_EQ(manager()->getNextFrameNumber(), next);
    // A repaint report asks for one draw, which comes from the run loop.
    target->repaint();
    loop.runDue();
    EXPECT_EQ(manager()->getNextFrameNumber(), next + 1);
    // A second run with no new report: the request was used up by the draw before it.
    loop.runDue();
    EXPECT_EQ(manager()->getNextFrameNumber(), next + 1);
}

// Recording measures through the measuring cache: it never waits for the context that the
// display thread may hold for a replay.
TEST_F(NativePanelTest, RecordingDoesNotWaitForTheContext)
{
    // Without this the target would paint only a filled rectangle, and no text would be measured
    // while the lock is held.
    target->measure = true;
    ui::Context* context = panel->getContext();
    std::atomic<bool> held{false};
    std::atomic<bool> done{false};
    std::thread holder([&] {
        context->lock();
        held = true;
        while (!done) {
            std::this_thread::yield();
        }
        context->unlock();
    });
    // The update must not start before the other thread really has the lock, or it could pass
    // without ever meeting it.
    while (!held) {
        std::this_thread::yield();
    }
    const uint32_t next = manager()->getNextFrameNumber();
    target->repaint();
    // The holder lets go only after done is set below, so a recording that waited for the context
    // would hang here rather than fail an expectation.
    manager()->update();
    EXPECT_EQ(manager()->getNextFrameNumber(), next + 1);
    done = true;
    holder.join();
}

// The display link replays while the panel goes away: its frames hold the panel, which is
// released on the main thread once the global is gone.
TEST_F(NativePanelTest, DisposingWhileTheDisplayLinkReplaysKeepsThePanelAliveToTheEnd)
{
    // Frames are now replayed by the display thread, while recording stays with the run loop on
    // this thread.
    manager()->setAsyncPaintingEnabled(true);
    for (int i = 0; i < 20; ++i) {
        target->repaint();
        clock.advance(0.03);
        loop.runDue();
    }
    // The display thread runs in real time, so the manual clock cannot bring its replay about. The
    // limit turns a replay that never comes into a failed expectation instead of an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (manager()->getLastReplayedFrameNumber() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_GT(manager()->getLastReplayedFrameNumber(), 0u);
    // One more frame is recorded right before the dispose, so that a replay can still be under way
    // when the panel goes.
    target->repaint();
    clock.advance(0.03);
    loop.runDue();
    panel->dispose();
    // A disposed panel still answers: no global, scale 1 and empty bounds. Disposing again must do
    // no harm, and TearDown relies on that too.
    EXPECT_EQ(panel->getGlobal(), nullptr);
    EXPECT_EQ(panel->getScale(), 1.0);
    EXPECT_EQ(panel->getBounds(), ui::Rectangle(0, 0, 0, 0));
    panel->dispose();
}

// A run of frames that each draw only what changed leaves the same pixels as a frame that
// draws the whole panel, at any scale; and what no report covers keeps its picture: a colour
// changed without a report shows only once the whole panel is drawn.
TEST_F(NativePanelTest, PartialFramesLeaveThePixelsOfAWholeFrame)
{
    auto* sketch = new Sketch();
    auto* other = new Sketch();
    panel->getContentPane()->add(sketch);
    panel->getContentPane()->add(other);
    struct Case {
        double scale;
        double backingScale;
    };
    // Device factors 1, 1.5 and 2. At 1.5 the sketch's left edge at 3 falls on 4.5, between two
    // pixels, where the area of a partial frame has to be rounded.
    const Case cases[] = {{1.0, 1.0}, {1.0, 1.5}, {2.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " x " << c.backingScale);
        panel->setScale(c.scale);
        peer->setBackingScale(c.backingScale);
        // The round before leaves other phases, a moved target and a green colour, so the whole
        // starting state is set again and drawn by the expose.
        sketch->phase = 0;
        other->phase = 0;
        sketch->setBounds(3, 13, 15, 12);
        other->setBounds(22, 4, 13, 20);
        target->color = ui::Color(1.0f, 0.0f, 0.0f);
        target->setBounds(10, 5, 8, 6);
        peer->injectExpose();
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> first = read(width, height);

        // Each frame reports one or two components, one of them moved.
        for (int step = 1; step <= 6; ++step) {
            sketch->phase = step;
            sketch->repaint();
            // The second sketch joins in at steps 2, 4 and 6 only, so that frames with one and
            // with two reported components alternate.
            if (step % 2 == 0) {
                other->phase = step / 2;
                other->repaint();
            }
            if (step == 3) {
                target->setBounds(11, 6, 8, 6); // the old and the new place
            }
            // Draws what has been reported so far at once, without the run loop, which makes each
            // step a frame of its own.
            manager()->paintDirtyRegions();
        }
        const std::vector<uint32_t> partial = read(width, height);
        // Agreement with the whole frame would prove little if the six steps had left the starting
        // picture as it was.
        EXPECT_NE(partial, first) << "the frames changed nothing";
        // Reporting the panel itself marks all of it, which gives the whole frame to compare with.
        panel->repaint();
        manager()->paintDirtyRegions();
        const std::vector<uint32_t> whole = read(width, height);
        // Must hold before the loop, which indexes both pictures by the size of one.
        ASSERT_EQ(partial.size(), whole.size());
        int differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            differing += partial[i] != whole[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "of " << width << " x " << height;

        // Unreported: kept. A target pixel in device units.
        const double device = c.scale * c.backingScale;
        // Turns a toolkit point into an index into the device pixels, one pixel further in to keep
        // off an edge. At 1 x 1.5, (12, 8) becomes column 19 of row 13, which is index 13 * 60 +
        // 19 = 799.
        const auto at = [&](double x, double y) {
            return static_cast<size_t>(y * device + 1) * width + static_cast<size_t>(x * device + 1);
        };
        target->color = ui::Color(0.0f, 1.0f, 0.0f);
        // The sketch is reported so that there is a frame to draw; it lies below the target, whose
        // new colour must not show yet.
        sketch->repaint();
        manager()->paintDirtyRegions();
        EXPECT_EQ(read(width, height)[at(12, 8)], 0xff0000u);
        panel->repaint();
        manager()->paintDirtyRegions();
        EXPECT_EQ(read(width, height)[at(12, 8)], 0x00ff00u);
    }
    panel->setScale(1.0);
    util::release(sketch);
    util::release(other);
}

TEST_F(NativePanelTest, LeavingTheWindowDropsContextAndGlobal)
{
    // Global, context and graphics all go with the surface. TearDown then disposes a panel that
    // has none of them.
    peer->detach();
    EXPECT_EQ(panel->getGlobal(), nullptr);
    EXPECT_EQ(panel->getContext(), nullptr);
    EXPECT_EQ(panel->getGraphics(), nullptr);
    // Input without a global is not handled.
    EXPECT_FALSE(peer->inject(button(NativeInput::BUTTON_PRESS, 1, 12, 7)));
}

} // namespace

// A hidden surface (a host that hides its window): painting pauses, draws record nothing, and
// showing it again records the whole panel at the next update. A surface hidden when the panel
// enters it starts paused.
TEST_F(NativePanelTest, AHiddenSurfaceRecordsNothingUntilShown)
{
    manager()->setAsyncPaintingEnabled(true);
    peer->setViewable(false);
    EXPECT_TRUE(manager()->isPaused());
    const uint32_t next = manager()->getNextFrameNumber();
    // Fifty reports over 1.5 s of clock time would bring frames if painting were not paused.
    for (int i = 0; i < 50; ++i) {
        target->repaint();
        clock.advance(0.03);
        loop.runDue();
    }
    // An expose is another way to a draw and must be held back as well.
    peer->injectExpose();
    EXPECT_EQ(manager()->getNextFrameNumber(), next);

    peer->setViewable(true);
    EXPECT_FALSE(manager()->isPaused());
    clock.advance(0.03);
    loop.runDue();
    // Exactly one frame, however many reports came in while the surface was hidden.
    EXPECT_EQ(manager()->getNextFrameNumber(), next + 1);

    // Hidden before it is detached, so that the panel enters a surface that is already hidden. The
    // new global brings a repaint manager that must take its paused state from the surface, as no
    // change of visibility follows the attach.
    peer->setViewable(false);
    peer->detach();
    ASSERT_TRUE(peer->attach(7));
    ASSERT_NE(panel->getGlobal(), nullptr);
    EXPECT_TRUE(manager()->isPaused());
    peer->setViewable(true);
    EXPECT_FALSE(manager()->isPaused());
}
