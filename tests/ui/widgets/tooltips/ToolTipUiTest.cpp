#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GlDriver.h"
#include "platform/HeadlessPeerView.h"
#include "platform/ManualClock.h"
#include "platform/NativeInput.h"
#include "platform/RunLoop.h"
#include "ui/core/Global.h"
#include "ui/core/RepaintManager.h"
#include "ui/graphics/Color.h"
#include "ui/platform/Context.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/RootPane.h"
#include "ui/widgets/tooltips/ToolTip.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"

extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

namespace {

constexpr uint32_t BLUE = 0x0000ffu;

// Whether a pixel is the theme's tip background (0.99, 0.97, 0.77), within a step of rounding.
bool isTipBackground(uint32_t p)
{
    const double expected[] = {0.99 * 255, 0.97 * 255, 0.77 * 255};
    const uint32_t channels[] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(channels[i] - expected[i]) > 1.0) {
            return false;
        }
    }
    return true;
}

struct Box {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left; }
    void add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
};

// A 200 x 120 panel in a headless surface over a manual clock; its content pane is blue and
// places its children where they are put. Painting is synchronous.
struct ToolTipUiTest : testing::Test {
    platform::ManualClock clock{50.0};
    platform::RunLoop loop{&clock};
    ui::NativePanel* panel = nullptr;
    platform::HeadlessPeerView* peer = nullptr;
    std::vector<ui::Component*> targets;

    void SetUp() override
    {
        panel = ui::NativePanel::create();
        ASSERT_NE(panel, nullptr);
        auto view = std::make_unique<platform::HeadlessPeerView>(&clock);
        peer = view.get();
        peer->setFrame({0, 0, 200, 120});
        panel->getView()->setPeerView(std::move(view));
        ui::Container* content = panel->getContentPane();
        content->setLayout(nullptr);
        content->setBackgroundColor(ui::Color(0.0f, 0.0f, 1.0f));
        content->setOpaque(true);
        ASSERT_TRUE(peer->attach(7));
        ASSERT_NE(panel->getGlobal(), nullptr);
        panel->getGlobal()->getRepaintManager()->setAsyncPaintingEnabled(false);
    }
    void TearDown() override
    {
        for (ui::Component* c : targets) {
            util::release(c);
        }
        panel->dispose();
        util::release(panel);
    }

    ui::Component* addTarget(int x, int y, int width, int height, const char* text)
    {
        auto* target = new ui::Component();
        targets.push_back(target);
        target->setBounds(x, y, width, height);
        target->setToolTipText(text);
        panel->getContentPane()->add(target);
        return target;
    }

    void movePointer(double x, double y)
    {
        platform::NativeInput input;
        input.type = platform::NativeInput::MOTION;
        input.x = x;
        input.y = y;
        peer->inject(input);
    }

    void wait(double seconds)
    {
        clock.advance(seconds);
        loop.runDue();
    }

    ui::ToolTip* onlyTip() const
    {
        const std::vector<ui::Component*> popups =
            panel->getLayeredPane()->getComponentsInLayer(ui::LayeredPane::POPUP_LAYER);
        return popups.size() == 1 ? dynamic_cast<ui::ToolTip*>(popups[0]) : nullptr;
    }

    // Paints the whole panel and reads its pixels as 0xRRGGBB, rows from the top.
    std::vector<uint32_t> draw()
    {
        panel->getGlobal()->getRepaintManager()->validateInvalidComponents();
        peer->injectExpose();
        ui::Context* context = panel->getContext();
        context->lock();
        context->makeCurrent();
        const int width = context->getWidth();
        const int height = context->getHeight();
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        ui::Context::setCurrent(nullptr);
        context->unlock();
        EXPECT_EQ(width, 200);
        EXPECT_EQ(height, 120);
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                pixels[static_cast<size_t>(y) * width + x] = (p[0] << 16) | (p[1] << 8) | p[2];
            }
        }
        return pixels;
    }

    static uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[y * 200 + x]; }

    // Where the tip's background lies, and where dark (text) pixels lie.
    static Box find(const std::vector<uint32_t>& pixels, bool dark)
    {
        Box box;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 200; ++x) {
                const uint32_t p = at(pixels, x, y);
                const bool isDark = ((p >> 16) & 0xff) < 0x80 && ((p >> 8) & 0xff) < 0x80 && (p & 0xff) < 0x80;
                if (dark ? isDark : isTipBackground(p)) {
                    box.add(x, y);
                }
            }
        }
        return box;
    }
};

TEST_F(ToolTipUiTest, ATipShowsAfterOneSecondInThePanelsPopupLayerUnderItsComponent)
{
    addTarget(20, 10, 60, 20, "Peak hold");
    movePointer(30, 15);
    ui::ToolTip* tip = onlyTip();
    ASSERT_NE(tip, nullptr);
    // Inside the panel's own tree, not a window of its own.
    EXPECT_EQ(tip->getParent(), panel->getLayeredPane());
    EXPECT_EQ(tip->getRootPane(), panel->getRootPane());
    std::vector<uint32_t> pixels = draw();
    EXPECT_TRUE(find(pixels, false).empty());
    wait(0.9);
    pixels = draw();
    EXPECT_TRUE(find(pixels, false).empty());
    wait(0.1);
    ASSERT_TRUE(tip->isVisible());
    pixels = draw();
    // Under the middle of the component, 10 below it, as large as the tip.
    const Box background = find(pixels, false);
    ASSERT_FALSE(background.empty());
    EXPECT_EQ(background.left, 20 + 60 / 2);
    EXPECT_EQ(background.top, 10 + 20 + 10);
    EXPECT_EQ(background.right - background.left, tip->getWidth());
    EXPECT_EQ(background.bottom - background.top, tip->getHeight());
    // The text lies inside the tip's margin of 2; the rest of the panel stays blue.
    const Box text = find(pixels, true);
    ASSERT_FALSE(text.empty());
    EXPECT_GE(text.left, background.left + 2);
    EXPECT_GE(text.top, background.top + 2);
    EXPECT_LE(text.right, background.right - 2);
    EXPECT_LE(text.bottom, background.bottom - 2);
    EXPECT_GT(text.right - text.left, (background.right - background.left) / 2);
    EXPECT_EQ(at(pixels, background.left - 1, background.top), BLUE);
    EXPECT_EQ(at(pixels, background.right, background.bottom - 1), BLUE);
    EXPECT_EQ(at(pixels, background.left, background.bottom), BLUE);
}

TEST_F(ToolTipUiTest, LeavingTheComponentTakesTheShownTipOffThePanel)
{
    ui::Component* target = addTarget(20, 10, 60, 20, "Peak hold");
    movePointer(30, 15);
    wait(1.0);
    ASSERT_FALSE(find(draw(), false).empty());
    // The content pane, entered now, has a tip prepared that never shows: it has no text.
    movePointer(150, 100);
    ui::ToolTip* tip = onlyTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getComponent(), panel->getContentPane());
    wait(1.0);
    const std::vector<uint32_t> pixels = draw();
    EXPECT_TRUE(find(pixels, false).empty());
    EXPECT_TRUE(find(pixels, true).empty());
    EXPECT_EQ(target->getRefCount(), 2);
}

// A component taken out of the tree while its tip is up takes the tip along; so does the panel
// when it goes with a tip prepared.
TEST_F(ToolTipUiTest, AComponentThatLeavesThePanelTakesItsShownTipAlong)
{
    ui::Component* target = addTarget(20, 10, 60, 20, "Peak hold");
    movePointer(30, 15);
    wait(1.0);
    ASSERT_FALSE(find(draw(), false).empty());
    panel->getContentPane()->remove(target);
    EXPECT_EQ(onlyTip(), nullptr);
    EXPECT_EQ(target->getRefCount(), 1);
    wait(1.0);
    EXPECT_TRUE(find(draw(), false).empty());
    ui::Component* other = addTarget(100, 10, 60, 20, "Level");
    movePointer(110, 15);
    ASSERT_NE(onlyTip(), nullptr);
    EXPECT_EQ(onlyTip()->getComponent(), other);
    panel->dispose();
    wait(2.0);
    EXPECT_EQ(other->getRefCount(), 2);
}

// Near the panel's right edge the tip moves inside; near its bottom it goes above its component;
// one wider than the panel starts at its left edge and is cut off at its right edge.
TEST_F(ToolTipUiTest, ATipStaysInsideThePanelAndIsClippedToIt)
{
    struct Case {
        const char* text;
        bool wide;
    };
    const Case cases[] = {{"Level", false},
        {"A tip whose text is far wider than the whole of this small panel can ever show", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui::Component* target = addTarget(150, 95, 50, 25, c.text);
        movePointer(170, 100);
        wait(1.0);
        ui::ToolTip* tip = onlyTip();
        ASSERT_NE(tip, nullptr);
        const std::vector<uint32_t> pixels = draw();
        const Box background = find(pixels, false);
        ASSERT_FALSE(background.empty());
        EXPECT_EQ(background.bottom, 95 - 10);
        EXPECT_EQ(background.top, 95 - 10 - tip->getHeight());
        EXPECT_EQ(background.right, 200);
        EXPECT_EQ(background.left, c.wide ? 0 : 200 - tip->getWidth());
        if (c.wide) {
            EXPECT_GT(tip->getWidth(), 200);
        }
        movePointer(10, 10);
        panel->getContentPane()->remove(target);
    }
}

// The pointer leaving the window straight from the component (no component sees an exit), the
// window losing the focus or being hidden: the tip goes, shown or still waiting.
TEST_F(ToolTipUiTest, LeavingTheWindowLosingTheFocusOrHidingTakesTheTipAway)
{
    enum class Away { POINTER_LEFT, HIDDEN };
    for (const Away away : {Away::POINTER_LEFT, Away::HIDDEN}) {
        for (const double before : {0.5, 1.0}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(away)) + " after " + std::to_string(before));
            ui::Component* target = addTarget(20, 10, 60, 20, "Peak hold");
            movePointer(30, 15);
            wait(before);
            ASSERT_NE(onlyTip(), nullptr);
            if (away == Away::POINTER_LEFT) {
                peer->injectPointerLeft();
            } else {
                peer->setViewable(false);
                peer->setViewable(true);
            }
            EXPECT_EQ(onlyTip(), nullptr);
            wait(2.0);
            EXPECT_TRUE(find(draw(), false).empty());
            // Back on the component, its tip comes again.
            movePointer(31, 15);
            ASSERT_NE(onlyTip(), nullptr);
            EXPECT_EQ(onlyTip()->getComponent(), target);
            movePointer(150, 100);
            panel->getContentPane()->remove(target);
        }
    }
}

} // namespace
