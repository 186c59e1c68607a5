/*
 * Checks glyph vectors, the laid-out glyphs a font makes for a string, against FreeType's own
 * rendering of the same letters. The fixture builds vectors from one font and one cache and hands
 * them back to that cache on teardown, so a test asks make for text and compares positions,
 * metrics, bitmaps or rasters. Bad indices are judged by captured log lines as well as by returned
 * values. Two cases stand outside the fixture: one drops the cache before the vector, and one
 * subclasses the interface to test the bounds it computes by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "TestSupport.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/GlyphVector.h"
#include "ui/graphics/PackedRgbColorModel.h"
#include "ui/graphics/Raster.h"
#include "util/RefCount.h"

namespace {

using fonttest::ReferenceFace;
using fonttest::VERA_DIR;

// Lets unique_ptr hold a reference counted object: it gives up one reference instead of calling
// delete, so an object with other holders lives on.
struct Releaser {
    void operator()(util::RefCount* object) const { util::release(object); }
};

// A vector from a fresh cache, handed back when the fixture ends.
class GlyphVectorTest : public ::testing::Test {
protected:
    // The vector is remembered for TearDown, so a test must not release it itself.
    ui::GlyphVector* make(const char* text)
    {
        ui::GlyphVector* vector = m_font->createGlyphVector(m_cache, text);
        m_made.push_back(vector);
        return vector;
    }
    // Runs before the members are destroyed, so the cache that takes the vectors back still
    // exists.
    void TearDown() override
    {
        for (ui::GlyphVector* vector : m_made) {
            m_cache.releaseGlyphVector(vector);
        }
    }

    ui::FontCache m_cache{1.0f};
    // The reference faces below open Vera.ttf at 12, so a change of family, style or size here has
    // to be made there too. Declared after the cache, the font is destroyed before it.
    std::unique_ptr<ui::Font, Releaser> m_font{new ui::Font("SansSerif", 0, 12)};
    std::vector<ui::GlyphVector*> m_made;
};

TEST_F(GlyphVectorTest, PenMovesByEachAdvance)
{
    ui::GlyphVector* vector = make("ab");
    ASSERT_NE(vector, nullptr);
    ASSERT_EQ(vector->getGlyphCount(), 2u);
    EXPECT_EQ(vector->getGlyphPosition(0).x, 0.0);
    // Exact equality holds because the pen starts at 0 and has added a single advance.
    EXPECT_EQ(vector->getGlyphPosition(1).x, vector->getGlyphMetrics(0).getAdvanceX());
    EXPECT_EQ(vector->getGlyphPosition(1).y, 0.0);
    ReferenceFace reference(VERA_DIR + "Vera.ttf", 12);
    EXPECT_FLOAT_EQ(vector->getGlyphMetrics(0).getAdvanceX(), static_cast<float>(reference.advance('a')));
    EXPECT_FLOAT_EQ(vector->getGlyphMetrics(0).getAdvanceY(), 0.0f);
}

// Bounds, pixel bounds and coverage of a glyph against FreeType's own rendering.
TEST_F(GlyphVectorTest, GlyphsAreFreeTypesBitmaps)
{
    ui::GlyphVector* vector = make("Ag");
    ASSERT_NE(vector, nullptr);
    ReferenceFace reference(VERA_DIR + "Vera.ttf", 12);
    const char codes[] = {'A', 'g'};
    for (unsigned i = 0; i < 2; ++i) {
        SCOPED_TRACE(codes[i]);
        // FreeType reuses a face's glyph slot for the next glyph, so each letter is compared
        // before the next is rendered.
        const FT_GlyphSlot slot = reference.render(static_cast<unsigned char>(codes[i]));
        ASSERT_NE(slot, nullptr);
        const int rows = static_cast<int>(slot->bitmap.rows);
        const int width = static_cast<int>(slot->bitmap.width);
        // bitmap_top is the height of the top row above the baseline, so the lower edge is
        // bitmap_top - rows. A glyph with top 7 and 10 rows would start at y = -3.
        const ui::Rectangle expected(slot->bitmap_left, slot->bitmap_top - rows, width, rows);
        EXPECT_EQ(vector->getGlyphMetrics(i).getBounds(), expected);
        const ui::GlyphBitmap bitmap = vector->getGlyphBitmap(i);
        EXPECT_EQ(bitmap.bounds, expected);
        // These two must stop the test on a mismatch, because the loop below indexes coverage by
        // width and rows.
        ASSERT_EQ(bitmap.width, width);
        ASSERT_EQ(bitmap.height, rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < width; ++c) {
                // FreeType's rows are pitch bytes apart, which may be more than width, while
                // coverage is packed with no gap between rows. A byte of 255 becomes 1.0.
                const unsigned char byte = slot->bitmap.buffer[r * slot->bitmap.pitch + c];
                ASSERT_FLOAT_EQ(bitmap.coverage[static_cast<size_t>(r * width + c)], byte / 255.0f) << r << "," << c;
            }
        }
        // Pixel bounds are the glyph's own bounds moved by the origin and the pen. The pen stays
        // at y = 0, so just the origin's 20 is added there.
        ui::Rectangle moved = expected;
        moved.translate(10.0 + vector->getGlyphPosition(i).x, 20.0);
        EXPECT_EQ(vector->getGlyphPixelBounds(i, ui::Point(10, 20)), moved);
    }
    // 'g' descends below the baseline: FreeType's y-up bounds start below zero.
    EXPECT_LT(vector->getGlyphMetrics(1).getBounds().y, 0.0);
}

// A glyph's raster holds FreeType's coverage as the alpha of white pixels, packed 0xAARRGGBB,
// over the bitmap's bounds in FreeType's y-up pixel space.
TEST_F(GlyphVectorTest, GlyphRastersAreFreeTypesBitmapsInWhite)
{
    ui::GlyphVector* vector = make("Ag ");
    ASSERT_NE(vector, nullptr);
    ReferenceFace reference(VERA_DIR + "Vera.ttf", 12);
    const char codes[] = {'A', 'g'};
    for (unsigned i = 0; i < 2; ++i) {
        SCOPED_TRACE(codes[i]);
        const FT_GlyphSlot slot = reference.render(static_cast<unsigned char>(codes[i]));
        ASSERT_NE(slot, nullptr);
        const int rows = static_cast<int>(slot->bitmap.rows);
        const int width = static_cast<int>(slot->bitmap.width);
        // The raster is the caller's to delete, unlike the vector, which goes back to the cache.
        const std::unique_ptr<ui::Raster> raster(vector->getGlyphRaster(i));
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->getBounds(), ui::Rectangle(slot->bitmap_left, slot->bitmap_top - rows, width, rows));
        ASSERT_EQ(raster->getWidth(), width);
        ASSERT_EQ(raster->getHeight(), rows);
        // The cast gives null for another kind of colour model, and the masks could not be read
        // then.
        const auto* model = dynamic_cast<const ui::PackedRgbColorModel*>(raster->getColorModel());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getStorage(), ui::COLOR_MODEL_STORAGE_UNSIGNED_INT);
        EXPECT_EQ(model->getAlphaMask(), 0xff000000u);
        EXPECT_EQ(model->getRedMask(), 0xff0000u);
        EXPECT_TRUE(model->hasAlpha());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < width; ++c) {
                const unsigned char byte = slot->bitmap.buffer[r * slot->bitmap.pitch + c];
                // getPixel takes coordinates in the raster's own bounds, which need not start at
                // zero: the rows of 'g' begin below the baseline.
                const unsigned char* pixel = raster->getPixel(raster->getMinX() + c, raster->getMinY() + r);
                ASSERT_NE(pixel, nullptr);
                uint32_t word = 0;
                // Copying the bytes reads the pixel as a whole word in the machine's byte order
                // without relying on the pointer's alignment.
                std::memcpy(&word, pixel, sizeof(word));
                // Coverage 0x80 gives 0x80ffffff: the colour stays full white and is not
                // multiplied by the alpha.
                ASSERT_EQ(word, (uint32_t{byte} << 24) | 0xffffffu) << r << "," << c;
            }
        }
    }
    // A space has no pixels, and a bad index none either (logged): each an empty raster.
    testsupport::LogCapture log;
    // Index 2 is the space, a valid glyph, and 3 is one past the end. Both give an empty raster,
    // but just the second leaves a log line.
    for (const unsigned index : {2u, 3u}) {
        SCOPED_TRACE(index);
        const std::unique_ptr<ui::Raster> raster(vector->getGlyphRaster(index));
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->getWidth(), 0);
        EXPECT_EQ(raster->getHeight(), 0);
    }
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("glyph index 3 is out of range"), std::string::npos) << lines[0];
}

// Every glyph operation checks its index: a bad one logs and answers an empty value.
TEST_F(GlyphVectorTest, BadGlyphIndexIsLoggedAndEmpty)
{
    ui::GlyphVector* vector = make("ab");
    ASSERT_NE(vector, nullptr);
    testsupport::LogCapture log;
    // 2 is the first index past the end. The largest unsigned value would become -1 as a signed
    // number and slip past a check of the upper bound alone.
    for (const unsigned index : {2u, 1000u, 0xffffffffu}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(vector->getGlyphMetrics(index).getBounds(), ui::Rectangle());
        EXPECT_EQ(vector->getGlyphMetrics(index).getAdvanceX(), 0.0f);
        // The empty rectangle still sits at the given origin, not at (0, 0).
        EXPECT_EQ(vector->getGlyphPixelBounds(index, ui::Point(5, 6)), ui::Rectangle(5, 6, 0, 0));
        EXPECT_EQ(vector->getGlyphPosition(index).x, 0.0);
        EXPECT_TRUE(vector->getGlyphBitmap(index).coverage.empty());
        const std::vector<std::string> lines = log.take();
        // Two lines come from the getGlyphMetrics calls and one each from pixel bounds, position
        // and bitmap, so no operation may log twice by calling another with the same bad index.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_NE(lines[0].find("GlyphVector: getGlyphMetrics: glyph index " + std::to_string(index)
                                + " is out of range (2 glyphs)."),
                  std::string::npos)
            << lines[0];
    }
    ui::GlyphVector* empty = make("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getGlyphCount(), 0u);
    // With a count of 0 even index 0 is out of range, and this call accounts for the single line
    // taken below.
    EXPECT_EQ(empty->getGlyphPosition(0).x, 0.0);
    EXPECT_EQ(log.take().size(), 1u);
}

// Bytes beyond the table are undefined glyphs: no pixels, no advance.
TEST_F(GlyphVectorTest, HighBytesAreUndefinedGlyphs)
{
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // \x80 escape. The four bytes make four glyphs.
    ui::GlyphVector* vector = make("a\xe9\x80" "b");
    ASSERT_NE(vector, nullptr);
    ASSERT_EQ(vector->getGlyphCount(), 4u);
    const float advance = vector->getGlyphMetrics(0).getAdvanceX();
    for (unsigned i = 1; i < 3; ++i) {
        EXPECT_EQ(vector->getGlyphMetrics(i).getAdvanceX(), 0.0f);
        EXPECT_EQ(vector->getGlyphMetrics(i).getBounds(), ui::Rectangle());
        EXPECT_TRUE(vector->getGlyphBitmap(i).coverage.empty());
    }
    // The two undefined glyphs leave the pen where 'a' put it, so 'b' follows as if they were
    // absent.
    EXPECT_EQ(vector->getGlyphPosition(3).x, static_cast<double>(advance));
    EXPECT_EQ(m_font->getFontMetrics(m_cache).stringWidth("a\xe9\x80" "b"), m_font->getFontMetrics(m_cache).stringWidth("ab"));
}

// The logical bounds run from the origin to the furthest end of a glyph along the pen.
TEST_F(GlyphVectorTest, PixelBoundsAreTheLogicalBounds)
{
    ui::GlyphVector* vector = make("ab");
    ASSERT_NE(vector, nullptr);
    // Starting from zero keeps the far corner from falling short of the origin.
    double endX = 0.0;
    double endY = 0.0;
    for (unsigned i = 0; i < 2; ++i) {
        const ui::GlyphMetrics m = vector->getGlyphMetrics(i);
        // A glyph's end is its left edge plus its pen position plus its advance, which can lie
        // beyond its last pixel.
        endX = std::max(endX, m.getBounds().x + vector->getGlyphPosition(i).x + m.getAdvanceX());
        endY = std::max(endY, m.getBounds().y + vector->getGlyphPosition(i).y + m.getAdvanceY());
    }
    EXPECT_GT(endX, vector->getGlyphPosition(1).x);
    // The origin moves the rectangle but does not change its size.
    EXPECT_EQ(vector->getPixelBounds(ui::Point(3, 4)), ui::Rectangle(3.0, 4.0, endX, endY));
}

// A vector keeps its glyphs after the cache that made it is gone.
TEST(GlyphVectorLifetimeTest, VectorOutlivesItsCache)
{
    auto* cache = new ui::FontCache(1.0f);
    std::unique_ptr<ui::Font, Releaser> font(new ui::Font("Serif", 0, 14));
    ui::GlyphVector* vector = font->createGlyphVector(*cache, "Hz");
    ASSERT_NE(vector, nullptr);
    // Gives up the test's reference to the cache while the vector is still in use.
    util::release(cache);
    EXPECT_EQ(vector->getGlyphCount(), 2u);
    EXPECT_GT(vector->getGlyphBitmap(0).coverage.size(), 0u);
    // There is no cache left to take the vector back, so its own reference is released, reached
    // from the interface pointer by a cast.
    util::release(dynamic_cast<util::RefCount*>(vector));
}

// The interface's own pixel bounds: the union of the glyphs that have pixels.
class FixedGlyphs : public ui::GlyphVector {
public:
    // One rectangle makes one glyph, so a test states the bounds outright and needs no font.
    explicit FixedGlyphs(std::vector<ui::Rectangle> bounds) : m_bounds(std::move(bounds)) {}
    unsigned getGlyphCount() const override { return static_cast<unsigned>(m_bounds.size()); }
    ui::GlyphMetrics getGlyphMetrics(unsigned i) const override { return ui::GlyphMetrics(m_bounds[i], 0, 0); }
    ui::Rectangle getGlyphPixelBounds(unsigned i, const ui::Point& origin) const override
    {
        // Moves a copy, so repeated calls start from the same stored bounds.
        ui::Rectangle r = m_bounds[i];
        r.translate(origin.x, origin.y);
        return r;
    }
    ui::Point getGlyphPosition(unsigned) const override { return ui::Point(); }
    ui::GlyphBitmap getGlyphBitmap(unsigned) const override { return ui::GlyphBitmap(); }

private:
    std::vector<ui::Rectangle> m_bounds;
};

TEST(GlyphVectorInterfaceTest, PixelBoundsAreTheUnionOfGlyphsWithPixels)
{
    // The second rectangle is 0 wide and must be left out, though it lies far away at 100. The
    // others span x 0 to 9 and y -2 to 5, which is 9 x 7, and the origin moves that to (10, 8).
    const FixedGlyphs glyphs({ui::Rectangle(0, 0, 4, 5), ui::Rectangle(100, 100, 0, 3), ui::Rectangle(6, -2, 3, 3)});
    EXPECT_EQ(glyphs.getPixelBounds(ui::Point(10, 10)), ui::Rectangle(10, 8, 9, 7));
    // With no pixels at all the result is empty and sits at the origin (10, 10), not at the
    // glyph's own (11, 11).
    const FixedGlyphs none({ui::Rectangle(1, 1, 0, 0)});
    EXPECT_EQ(none.getPixelBounds(ui::Point(10, 10)), ui::Rectangle(10, 10, 0, 0));
}

} // namespace
