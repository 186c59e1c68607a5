// Labels, buttons and check boxes drawn into the headless context and read back: text placed by
// FreeType's own metrics, face shades by colour arithmetic, the box and its check mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "FontTestSupport.h"
#include "GlCanvas.h"
#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/CheckBox.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/buttons/ToggleButton.h"
#include "util/Ref.h"

namespace {

// The components' default font, SansSerif 12, is Bitstream Vera Sans.
const std::string VERA = fonttest::VERA_DIR + "Vera.ttf";

ui::Color theme(unsigned index) { return ui::LookAndFeelRegistry::getInstance().getLookAndFeel()->getColor(index); }

// 0 to 255, as the framebuffer stores a component.
int level(float component) { return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f)); }

// Paints the component at the origin of a canvas of its size.
GlCanvas::Pixels paint(ui::Component& component)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(component.getWidth(), component.getHeight());
    canvas.graphics().setFont(component.getFont());
    component.paint(canvas.graphics());
    return canvas.read();
}

struct Box {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
};

// The bounds (right and bottom exclusive) of the pixels with any red.
Box redBounds(const GlCanvas::Pixels& pixels)
{
    Box box;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.red(x, y) != 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

class ButtonPixelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(GlCanvas::get().getContext(), nullptr); }
};

// An "H" in a label of 100 x 40: its line is placed by the alignments with FreeType's line
// height and advance, and the glyph sits on the baseline at its own bearing.
TEST_F(ButtonPixelTest, ALabelsTextSitsOnItsBaselineWhereTheAlignmentsPutIt)
{
    const fonttest::ReferenceFace face(VERA, 12);
    ASSERT_TRUE(face.ok());
    // The toolkit's line: whole ascent, descent and leading; the baseline lies the line's
    // ascent + leading (as exact figures) below its top.
    const int ascent = static_cast<int>(face.ascent());
    const int descent = static_cast<int>(face.descent());
    const int leading = static_cast<int>(face.height() - face.ascent() + face.descent());
    const int lineHeight = ascent + leading - descent;
    const int toBaseline = static_cast<int>(face.height() + face.descent());
    const int width = static_cast<int>(face.advance('H'));
    const FT_GlyphSlot glyph = face.render('H');
    ASSERT_NE(glyph, nullptr);
    const int bearing = glyph->bitmap_left;
    const int inkAbove = glyph->bitmap_top;
    const int inkWidth = static_cast<int>(glyph->bitmap.width);
    const int inkHeight = static_cast<int>(glyph->bitmap.rows);

    struct Case {
        ui::HorizontalAlignment across;
        ui::VerticalAlignment down;
        double x, y; // the line's top-left corner
    };
    const Case cases[] = {
        {ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_CENTER, 0, (40 - lineHeight) / 2.0},
        {ui::ALIGN_HORIZONTAL_RIGHT, ui::ALIGN_VERTICAL_TOP, 100.0 - width, 0},
        {ui::ALIGN_HORIZONTAL_CENTER, ui::ALIGN_VERTICAL_BOTTOM, 50 - width / 2.0, 40.0 - lineHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "across " << c.across << " down " << c.down);
        auto label = util::Ref<ui::Label>::adopt(new ui::Label("H"));
        label->setBounds(0, 0, 100, 40);
        label->setOpaque(false);
        label->setForegroundColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
        label->setHorizontalAlignment(c.across);
        label->setVerticalAlignment(c.down);
        const Box ink = redBounds(paint(*label));
        const int x = static_cast<int>(c.x);
        const int baseline = static_cast<int>(c.y) + toBaseline;
        EXPECT_EQ(ink.left, x + bearing);
        EXPECT_EQ(ink.right, x + bearing + inkWidth);
        EXPECT_EQ(ink.top, baseline - inkAbove);
        EXPECT_EQ(ink.bottom, baseline - inkAbove + inkHeight);
    }
}

// The face of a 60 x 24 button fills the frame's inside with a gradient from one step darker
// than the state's face colour at its top to two steps darker at its bottom; a selected toggle
// is pressed in, lit in the look-and-feel's selection colour: one step darker at its top to the
// colour itself at its bottom.
TEST_F(ButtonPixelTest, AButtonsFaceShadeFollowsItsState)
{
    const ui::Color background = theme(0);
    const ui::Color selection = theme(12);
    const ui::Color lit(selection.getRed(), selection.getGreen(), selection.getBlue(), 1.0f);
    struct Case {
        const char* name;
        std::function<void(ui::AbstractButton&)> state;
        ui::Color face;
        ui::Color frame;
    };
    const Case cases[] = {
        {"normal", [](ui::AbstractButton&) {}, background, theme(3)},
        {"pressed", [](ui::AbstractButton& b) { b.getModel()->setArmed(true); }, background.darker(), theme(3)},
        {"disabled", [](ui::AbstractButton& b) { b.setEnabled(false); }, background.darker(), theme(4)},
        {"selected", [](ui::AbstractButton& b) { b.setSelected(true); }, lit, theme(3)},
        {"rolled over", [](ui::AbstractButton& b) {
             b.setRolloverEnabled(true);
             b.getModel()->setRollover(true);
         },
         background.brighter().brighter(), theme(3)},
        {"rolled over without rollover", [](ui::AbstractButton& b) { b.getModel()->setRollover(true); }, background,
         theme(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = util::Ref<ui::ToggleButton>::adopt(new ui::ToggleButton());
        button->setBounds(0, 0, 60, 24);
        c.state(*button);
        const GlCanvas::Pixels pixels = paint(*button);
        // The gradient runs from y = 1 to y = 23 between its two colours as the framebuffer
        // holds them (0 to 1); a row's colour is taken at its middle.
        const bool pressedIn = button->isSelected();
        const ui::Color topColour = c.face.darker();
        const ui::Color bottomColour = pressedIn ? c.face : c.face.darker().darker();
        for (int y : {1, 12, 22}) {
            const float t = (static_cast<float>(y) + 0.5f - 1.0f) / 22.0f;
            const auto expected = [&](float top, float bottom) {
                return level(std::clamp(top, 0.0f, 1.0f) + (std::clamp(bottom, 0.0f, 1.0f) - std::clamp(top, 0.0f, 1.0f)) * t);
            };
            for (int x : {1, 30, 58}) {
                EXPECT_NEAR(pixels.red(x, y), expected(topColour.getRed(), bottomColour.getRed()), 2) << x << ", " << y;
                EXPECT_NEAR(pixels.blue(x, y), expected(topColour.getBlue(), bottomColour.getBlue()), 2) << x << ", " << y;
            }
        }
        // The frame on the left and top edges: a smoothed one-pixel line along the pixels' edge
        // covers half of each, over the button's background.
        const int frame = level((c.frame.getRed() + background.getRed()) / 2.0f);
        EXPECT_NEAR(pixels.red(0, 12), frame, 2);
        EXPECT_NEAR(pixels.red(30, 0), frame, 2);
    }
}

// The darkest pixel of a button's "H" is its text colour: black, or the theme's disabled grey.
TEST_F(ButtonPixelTest, AButtonsTextTakesTheDisabledColourWhenDisabled)
{
    for (bool enabled : {true, false}) {
        auto button = util::Ref<ui::Button>::adopt(new ui::Button("H"));
        button->setBounds(0, 0, 40, 24);
        button->setEnabled(enabled);
        const GlCanvas::Pixels pixels = paint(*button);
        int darkest = 255;
        for (int y = 2; y < 22; ++y) {
            for (int x = 2; x < 38; ++x) {
                darkest = std::min(darkest, pixels.red(x, y));
            }
        }
        EXPECT_NEAR(darkest, enabled ? 0 : level(theme(7).getRed()), 2) << "enabled " << enabled;
    }
}

// A check box of 60 x 24 with insets of 5: the 14 x 14 box at (5, 5) in the frame colour, a
// face of 12 x 12 inside it, and the mark's first stroke through (5 + 5.5, 5 + 6.5).
TEST_F(ButtonPixelTest, ACheckBoxDrawsItsBoxAndMarkByState)
{
    struct Case {
        const char* name;
        bool selected, enabled;
        ui::Color frame, face, mark;
    };
    const Case cases[] = {
        {"unselected", false, true, theme(3), theme(0), theme(0)},
        {"selected", true, true, theme(3), theme(2), ui::Color(0.0f, 0.0f, 0.0f, 1.0f)},
        {"selected, disabled", true, false, theme(4), theme(1), theme(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = util::Ref<ui::CheckBox>::adopt(new ui::CheckBox());
        box->setBounds(0, 0, 60, 24);
        box->setSelected(c.selected);
        box->setEnabled(c.enabled);
        const GlCanvas::Pixels pixels = paint(*box);
        // Outside the box, the check box's own background.
        EXPECT_NEAR(pixels.red(2, 2), level(theme(5).getRed()), 1);
        // The frame: the box's left column and bottom row.
        EXPECT_NEAR(pixels.red(5, 12), level(c.frame.getRed()), 1);
        EXPECT_NEAR(pixels.red(12, 18), level(c.frame.getRed()), 1);
        // The face's gradient falls by two steps over the box's 14 rows: at a row's middle, away
        // from the mark.
        EXPECT_NEAR(pixels.red(7, 6), level(c.face.getRed() - 0.2f * 1.5f / 14.0f), 2);
        // A pixel that the 2-pixel stroke from (4, 4) to (7, 9) covers whole.
        const int expectedMark =
            c.selected ? level(c.mark.getRed()) : level(c.face.getRed() - 0.2f * 6.5f / 14.0f);
        EXPECT_NEAR(pixels.red(10, 11), expectedMark, 2);
    }
}

} // namespace
