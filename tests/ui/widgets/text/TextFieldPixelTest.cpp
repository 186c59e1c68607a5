// The text field drawn into the headless context and read back: the caret and the selection
// where FreeType's own advances put the text's boundaries, and text wider than the field
// scrolled so that the caret sits in the middle, clipped to the inside of the border.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "FontTestSupport.h"
#include "GlCanvas.h"
#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/text/TextField.h"
#include "ui/widgets/text/TextFieldUi.h"
#include "util/Ref.h"

namespace {

// The field's default font, SansSerif 12, is Bitstream Vera Sans.
const std::string VERA = fonttest::VERA_DIR + "Vera.ttf";
constexpr int WIDTH = 120;
constexpr int HEIGHT = 24;
// The border's inset and the look's padding.
constexpr int INSET = 2;
constexpr int TEXT_LEFT = 4;

// A focused field that measures with the canvas's graphics, as it would in a panel.
class Field : public ui::TextField {
public:
    explicit Field(const char* text) : TextField(text)
    {
        setBounds(0, 0, WIDTH, HEIGHT);
        // Black inside, blue text, a red caret: each shows in its own channel.
        setBackgroundColor(ui::Color(0.0f, 0.0f, 0.0f, 1.0f));
        setForegroundColor(ui::Color(0.0f, 0.0f, 1.0f, 1.0f));
        setCaretColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
    ui::Graphics* getGraphics() const override { return &GlCanvas::get().graphics(); }
    ui::Graphics* getGraphics() override { return &GlCanvas::get().graphics(); }
    bool hasFocus() const override { return true; }
};

GlCanvas::Pixels paint(ui::Component& component)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(component.getWidth(), component.getHeight());
    canvas.graphics().setFont(component.getFont());
    component.paint(canvas.graphics());
    return canvas.read();
}

// The columns inside the border that hold any pixel whose channel passes the threshold.
std::vector<int> columnsWith(const GlCanvas::Pixels& pixels, int channel, int threshold)
{
    std::vector<int> columns;
    for (int x = INSET; x < pixels.width - INSET; ++x) {
        for (int y = INSET; y < pixels.height - INSET; ++y) {
            if (pixels.at(x, y)[channel] > threshold) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

class TextFieldPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GlCanvas::get().getContext(), nullptr);
        ASSERT_TRUE(face.ok());
    }
    // The width of the first n bytes of text as the toolkit measures: advances summed, then
    // truncated.
    int widthOf(const std::string& text, size_t n) const
    {
        double sum = 0.0;
        for (size_t i = 0; i < n && i < text.size(); ++i) {
            sum += face.advance(static_cast<unsigned char>(text[i]));
        }
        return static_cast<int>(sum);
    }
    const fonttest::ReferenceFace face{VERA, 12};
};

// The caret is a one-pixel red column at the boundary before the caret's byte, for several
// positions in a text of letters.
TEST_F(TextFieldPixelTest, TheCaretStandsAtTheBoundaryOfItsByte)
{
    const std::string text = "Wide, iii";
    for (int32_t caret : {0, 1, 5, 9}) {
        SCOPED_TRACE(caret);
        auto field = util::Ref<Field>::adopt(new Field(text.c_str()));
        field->setCaretPosition(caret);
        ASSERT_EQ(field->getScrollOffset(), 0);
        const int q = TEXT_LEFT + widthOf(text, static_cast<size_t>(caret));
        const std::vector<int> red = columnsWith(paint(*field), 0, 128);
        ASSERT_EQ(red.size(), 1u) << "one column of caret";
        EXPECT_GE(red[0], q - 1);
        EXPECT_LE(red[0], q);
    }
}

// The selection fills the theme's highlight between the boundaries of its ends, over the full
// inner height; spaces leave no ink of their own.
TEST_F(TextFieldPixelTest, TheSelectionIsHighlightedBetweenItsBoundaries)
{
    const std::string text = "          ";
    auto field = util::Ref<Field>::adopt(new Field(text.c_str()));
    field->select(2, 7);
    const GlCanvas::Pixels pixels = paint(*field);
    const int x1 = TEXT_LEFT + widthOf(text, 2);
    const int x2 = TEXT_LEFT + widthOf(text, 7);
    // Theme colour 12 at its alpha over black.
    const ui::Color highlight = ui::LookAndFeelRegistry::getInstance().getLookAndFeel()->getColor(12);
    const int green = static_cast<int>(std::lround(highlight.getGreen() * highlight.getAlpha() * 255.0f));
    int wrong = 0;
    for (int y = INSET; y < HEIGHT - INSET && wrong < 5; ++y) {
        for (int x = INSET; x < WIDTH - INSET && wrong < 5; ++x) {
            const int expected = x >= x1 && x < x2 ? green : 0;
            if (std::abs(pixels.green(x, y) - expected) > 2) {
                ADD_FAILURE() << "at " << x << ", " << y << ": green " << pixels.green(x, y) << " instead of " << expected;
                ++wrong;
            }
        }
    }
    EXPECT_TRUE(columnsWith(pixels, 0, 200).empty()) << "no caret with a selection";
}

// Text wider than the field: a caret that leaves the inside scrolls into the middle, as far as
// the text reaches; the caret at the end brings the text's end to the right padding. Nothing is
// drawn outside the border's inside.
TEST_F(TextFieldPixelTest, WideTextScrollsToShowTheCaret)
{
    const std::string text = "MMMMMMMMMMMMMMMMMMMM";
    const int textWidth = widthOf(text, text.size());
    ASSERT_GT(textWidth, WIDTH);
    const int largest = textWidth + 2 * TEXT_LEFT - WIDTH;
    auto field = util::Ref<Field>::adopt(new Field(text.c_str()));

    // Byte 14 lies beyond the inside: it comes to the middle.
    const int at14 = TEXT_LEFT + widthOf(text, 14);
    ASSERT_GT(at14, WIDTH - TEXT_LEFT);
    ASSERT_LE(at14 - WIDTH / 2, largest);
    field->setCaretPosition(14);
    EXPECT_EQ(field->getScrollOffset(), at14 - WIDTH / 2);
    GlCanvas::Pixels pixels = paint(*field);
    std::vector<int> red = columnsWith(pixels, 0, 128);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_GE(red[0], WIDTH / 2 - 1);
    EXPECT_LE(red[0], WIDTH / 2);
    std::vector<int> blue = columnsWith(pixels, 2, 64);
    ASSERT_FALSE(blue.empty());
    EXPECT_LE(blue.front(), INSET + 1) << "text on both sides of the caret";
    EXPECT_GE(blue.back(), WIDTH - INSET - 2);

    // The end: the largest offset, the caret and the text's end at the right padding.
    field->setCaretPosition(static_cast<int32_t>(text.size()));
    EXPECT_EQ(field->getScrollOffset(), largest);
    pixels = paint(*field);
    red = columnsWith(pixels, 0, 128);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_GE(red[0], WIDTH - TEXT_LEFT - 1);
    EXPECT_LE(red[0], WIDTH - TEXT_LEFT);
    blue = columnsWith(pixels, 2, 64);
    ASSERT_FALSE(blue.empty());
    EXPECT_LE(blue.back(), WIDTH - TEXT_LEFT) << "the text ends at the caret";
    // Nothing of the text on the border's columns.
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x : {0, 1, WIDTH - 2, WIDTH - 1}) {
            EXPECT_FALSE(pixels.blue(x, y) > 64 && pixels.red(x, y) < 32) << x << ", " << y;
        }
    }

    // Back to the start: no offset, the text starts at the padding.
    field->setCaretPosition(0);
    EXPECT_EQ(field->getScrollOffset(), 0);
    const std::vector<int> start = columnsWith(paint(*field), 2, 64);
    ASSERT_FALSE(start.empty());
    EXPECT_GE(start.front(), TEXT_LEFT - 1);
    EXPECT_LE(start.front(), TEXT_LEFT + 2);
}

} // namespace
