// Text cut from glyph atlases: glyph placement from the font's own metrics, colour, the state
// left behind, the backing scale, and a reference image of a short string.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlCanvas.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/GlyphVector.h"
#include "ui/graphics/OglGraphics.h"

namespace {

struct Box {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
};

// The bounds (right and bottom exclusive) of the pixels with any red.
Box litBounds(const GlCanvas::Pixels& pixels, int fromX = 0, int toX = -1)
{
    Box box;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = fromX; x < (toX < 0 ? pixels.width : toX); ++x) {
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

GlCanvas::Pixels drawText(const char* text, float x, float y, float scale = 1.0f, int width = 60, int height = 40)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(static_cast<int>(width * scale), static_cast<int>(height * scale), scale);
    canvas.graphics().setColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    canvas.graphics().drawString(text, x, y);
    return canvas.read();
}

} // namespace

class OglTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(GlCanvas::get().getContext(), nullptr); }
};

// The glyph's box lies at the origin plus its bearing, below the line's top by ascent + leading,
// as the font's glyph vector gives it.
TEST_F(OglTextTest, GlyphsSitOnTheBaseline)
{
    ui::FontCache* cache = new ui::FontCache(1.0f);
    ui::Font* font = new ui::Font("SansSerif", ui::FONT_STYLE_PLAIN, 12);
    const ui::LineMetrics line = cache->getLineMetrics(*font);
    ui::GlyphVector* vector = font->createGlyphVector(*cache, "HH");
    ASSERT_NE(vector, nullptr);
    const ui::Rectangle glyph = vector->getGlyphMetrics(0).getBounds();
    const int advance = static_cast<int>(vector->getGlyphPosition(1).x);
    font->releaseGlyphVector(*cache, vector);

    const GlCanvas::Pixels pixels = drawText("HH", 10.0f, 5.0f);
    const int baseline = 5 + static_cast<int>(line.getAscent() + line.getLeading());
    const Box first = litBounds(pixels, 0, 10 + advance);
    EXPECT_EQ(first.left, 10 + glyph.getX());
    EXPECT_EQ(first.right, 10 + glyph.getX() + glyph.getWidth());
    EXPECT_EQ(first.top, baseline - (glyph.getY() + glyph.getHeight()));
    EXPECT_EQ(first.bottom, baseline - glyph.getY());
    // The second glyph is the first moved by the advance, pixel for pixel.
    for (int y = first.top; y < first.bottom; ++y) {
        for (int x = first.left; x < first.right; ++x) {
            ASSERT_EQ(pixels.rgb(x + advance, y), pixels.rgb(x, y)) << x << ", " << y;
        }
    }
    // Red text on black: no green or blue anywhere.
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            ASSERT_EQ(pixels.rgb(x, y) & 0xffffu, 0u);
        }
    }
    util::release(font);
    util::release(cache);
}

TEST_F(OglTextTest, DrawStringRestoresTheState)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(40, 20);
    ui::OglGraphics& g = canvas.graphics();
    g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ONE);
    g.setColorModulateEnabled(false);
    const ui::AffineTransform before = g.getTransform();
    g.drawString("Ab", 1.0f, 1.0f);
    g.drawString(nullptr, 1.0f, 1.0f);
    EXPECT_EQ(g.getSourceBlendFactor(), ui::BLEND_FACTOR_ONE);
    EXPECT_EQ(g.getDestinationBlendFactor(), ui::BLEND_FACTOR_ONE);
    EXPECT_FALSE(g.isColorModulateEnabled());
    double a[6], b[6];
    before.getMatrix(a);
    g.getTransform().getMatrix(b);
    EXPECT_EQ(std::vector<double>(a, a + 6), std::vector<double>(b, b + 6));
    EXPECT_TRUE(g.checkState());
    canvas.read();
}

TEST_F(OglTextTest, StringBoundsAndMetricsComeFromTheFontCache)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(40, 20);
    ui::OglGraphics& g = canvas.graphics();
    ui::Font* font = new ui::Font("SansSerif", ui::FONT_STYLE_BOLD, 14);
    ui::FontCache& measuring = ui::FontCache::getMeasuringCache();
    const ui::FontMetrics metrics = measuring.getFontMetrics(*font);
    EXPECT_EQ(g.getStringBounds(font, "Level"), ui::Rectangle(0, 0, metrics.stringWidth("Level"), metrics.getHeight()));
    EXPECT_EQ(g.getFontMetrics(*font).getAscent(), metrics.getAscent());
    EXPECT_EQ(g.getLineMetrics(*font).getHeight(), measuring.getLineMetrics(*font).getHeight());
    EXPECT_EQ(g.getStringBounds(nullptr, "Level"), ui::Rectangle(0, 0, 0, 0));
    canvas.release();
    util::release(font);
}

// At a backing scale of 2 the glyphs are rasterised at twice the size, one glyph pixel to one
// device pixel.
TEST_F(OglTextTest, TextFollowsTheBackingScale)
{
    const Box single = litBounds(drawText("H", 4.0f, 3.0f, 1.0f));
    const Box twice = litBounds(drawText("H", 4.0f, 3.0f, 2.0f));
    EXPECT_NEAR(twice.bottom - twice.top, 2 * (single.bottom - single.top), 2);
    EXPECT_NEAR(twice.right - twice.left, 2 * (single.right - single.left), 2);
    EXPECT_NEAR(twice.left, 2 * single.left, 2);
    EXPECT_NEAR(twice.bottom, 2 * single.bottom, 2);
}

// A short string against a reference image that was looked at once. Set VANTOR_WRITE_REFERENCE
// to write the image anew into the source tree.
TEST_F(OglTextTest, ShortStringMatchesTheReferenceImage)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(96, 20);
    ui::OglGraphics& g = canvas.graphics();
    g.setColor(ui::Color(0.1f, 0.1f, 0.12f, 1.0f));
    g.fillRect(0, 0, 96, 20);
    g.setColor(ui::Color(0.9f, 0.9f, 0.6f, 1.0f));
    g.drawString("K-20 -12 dB", 3.0f, 2.0f);
    const GlCanvas::Pixels pixels = canvas.read();
    std::string path = VANTOR_SOURCE_DIR;
    path += "/tests/ui/graphics/data/text-sansserif-12.png";
    if (std::getenv("VANTOR_WRITE_REFERENCE") != nullptr) {
        ASSERT_TRUE(writePng(path, pixels));
    }
    GlCanvas::Pixels reference;
    ASSERT_TRUE(readPng(path, reference)) << path;
    ASSERT_EQ(reference.width, pixels.width);
    ASSERT_EQ(reference.height, pixels.height);
    int largest = 0;
    for (size_t i = 0; i < pixels.rgba.size(); ++i) {
        largest = std::max(largest, std::abs(pixels.rgba[i] - reference.rgba[i]));
    }
    EXPECT_LE(largest, 2);
}
