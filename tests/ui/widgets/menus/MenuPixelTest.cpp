// Menu items and popup menus drawn into the headless context and read back: the armed item's
// highlight gradient, the text colours by state, and the popup's rounded face and outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GlCanvas.h"
#include "ui/core/EmptyBorder.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/menus/MenuItem.h"
#include "ui/widgets/menus/PopupMenu.h"
#include "util/Ref.h"

namespace {

int level(float component) { return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f)); }

GlCanvas::Pixels paint(ui::Component& component)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(component.getWidth(), component.getHeight());
    canvas.graphics().setFont(component.getFont());
    component.paint(canvas.graphics());
    return canvas.read();
}

// Among the painted pixels (any alpha) in the columns [from, to): how many, the brightest red,
// and the red of the most opaque one (over the cleared buffer a glyph's fully covered pixels hold
// the text colour, its edges that colour times their coverage).
struct Extremes {
    int brightest = -1;
    int opaqueRed = -1;
    int opaqueAlpha = 0;
    int covered = 0;
};

Extremes redExtremes(const GlCanvas::Pixels& pixels, int from, int to)
{
    Extremes e;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = from; x < to; ++x) {
            if (pixels.alpha(x, y) != 0) {
                e.brightest = std::max(e.brightest, pixels.red(x, y));
                if (pixels.alpha(x, y) > e.opaqueAlpha) {
                    e.opaqueAlpha = pixels.alpha(x, y);
                    e.opaqueRed = pixels.red(x, y);
                }
                ++e.covered;
            }
        }
    }
    return e;
}

class MenuPixelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(GlCanvas::get().getContext(), nullptr); }
};

// An armed item of 120 x 30 with a border of 4 and the default margin of 3 fills from (1, 1) to
// (119, 29) with a gradient from its background at y = 1 to two steps darker at y = 29.
TEST_F(MenuPixelTest, AnArmedItemFillsItsInsideWidenedByTheMarginWithTheHighlightGradient)
{
    auto item = util::Ref<ui::MenuItem>::adopt(new ui::MenuItem());
    item->setBorder(util::Ref<ui::EmptyBorder>::adopt(new ui::EmptyBorder(4, 4, 4, 4)).get());
    item->setBounds(0, 0, 120, 30);
    item->getModel()->setArmed(true);
    const GlCanvas::Pixels pixels = paint(*item);
    const ui::Color top(0.37f, 0.53f, 0.98f, 1.0f);
    const ui::Color bottom(0.17f, 0.33f, 0.78f, 1.0f);
    for (int y : {1, 15, 28}) {
        const float t = (static_cast<float>(y) + 0.5f - 1.0f) / 28.0f;
        for (int x : {1, 60, 118}) {
            EXPECT_NEAR(pixels.red(x, y), level(top.getRed() + (bottom.getRed() - top.getRed()) * t), 2) << x << "," << y;
            EXPECT_NEAR(pixels.green(x, y), level(top.getGreen() + (bottom.getGreen() - top.getGreen()) * t), 2);
            EXPECT_NEAR(pixels.blue(x, y), level(top.getBlue() + (bottom.getBlue() - top.getBlue()) * t), 2);
        }
    }
    for (int x : {0, 119}) {
        EXPECT_EQ(pixels.alpha(x, 15), 0) << x;
    }
    EXPECT_EQ(pixels.alpha(60, 0), 0);
    EXPECT_EQ(pixels.alpha(60, 29), 0);

    // Disarmed, nothing is painted.
    item->getModel()->setArmed(false);
    EXPECT_EQ(redExtremes(paint(*item), 0, 120).covered, 0);
}

// The text starts 20 past the left inset, in the foreground colour; disabled it is 0.3 brighter
// per channel, armed it is near white over the highlight.
TEST_F(MenuPixelTest, TheTextStandsAfterTheIndentInTheColourOfTheState)
{
    struct Case {
        const char* name;
        bool enabled;
        bool armed;
        float text;
    };
    const Case cases[] = {
        {"normal", true, false, 0.1f},
        {"disabled", false, false, 0.4f},
        {"armed", true, true, 0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = util::Ref<ui::MenuItem>::adopt(new ui::MenuItem("HHHH"));
        item->setForegroundColor(ui::Color(0.1f, 0.1f, 0.1f, 1.0f));
        item->setBounds(0, 0, 140, 30);
        item->setEnabled(c.enabled);
        item->getModel()->setArmed(c.armed);
        const GlCanvas::Pixels pixels = paint(*item);
        if (!c.armed) {
            EXPECT_EQ(redExtremes(pixels, 0, 20).covered, 0) << "nothing before the indent";
            const Extremes text = redExtremes(pixels, 20, 140);
            EXPECT_GT(text.covered, 0);
            EXPECT_EQ(text.opaqueAlpha, 255);
            EXPECT_NEAR(text.opaqueRed, level(c.text), 3);
        } else {
            const Extremes all = redExtremes(pixels, 20, 140);
            EXPECT_NEAR(all.brightest, level(c.text), 3);
            // The highlight is under the text's left edge too.
            EXPECT_NEAR(pixels.red(5, 15), level(0.37f - 0.2f * (15.5f + 3.0f) / 36.0f), 3);
        }
    }
}

// A popup of 100 x 60 fills its rounded rectangle with its near-white background and outlines it
// in mid grey; outside the rounded corner nothing is painted.
TEST_F(MenuPixelTest, APopupHasARoundedLightFaceWithAGreyOutline)
{
    auto popup = util::Ref<ui::PopupMenu>::adopt(new ui::PopupMenu());
    popup->setBounds(0, 0, 100, 60);
    const GlCanvas::Pixels pixels = paint(*popup);
    EXPECT_EQ(pixels.rgb(50, 30), 0xfafafau);
    EXPECT_EQ(pixels.alpha(50, 30), 255);
    // The one-pixel outline runs along the pixels' edge: it covers half of the left column and
    // the top row, over the face.
    for (const auto& [x, y] : {std::pair{0, 30}, std::pair{50, 0}}) {
        EXPECT_NEAR(pixels.red(x, y), level((0.98f + 0.5f) / 2.0f), 3) << x << "," << y;
        EXPECT_EQ(pixels.red(x, y), pixels.blue(x, y));
    }
    EXPECT_EQ(pixels.rgb(1, 30), 0xfafafau) << "inside the outline the face";
}

} // namespace
