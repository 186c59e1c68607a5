/*
 * Checks the glyph atlas against glyphs that FreeType renders directly through ReferenceFace. Each
 * test builds a font cache, a font and an atlas, then compares the cell size, the page layout and
 * the entries with figures worked out independently. Codes 1 to 127 are expected to have glyphs
 * when the font loads, while code 0 and codes outside the table report page -1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "FontTestSupport.h"
#include "TestSupport.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/GlyphAtlas.h"
#include "util/RefCount.h"

namespace {

using fonttest::ReferenceFace;
using fonttest::VERA_DIR;

// Lets unique_ptr give back a reference through util::release instead of deleting the font itself.
struct Releaser {
    void operator()(util::RefCount* object) const { util::release(object); }
};
using HeldFont = std::unique_ptr<ui::Font, Releaser>;

// The cell that FreeType's own glyphs of the codes 1 to 127 need: the largest side plus 2.
int referenceCell(const ReferenceFace& reference)
{
    unsigned largest = 0;
    for (unsigned c = 1; c < 128; ++c) {
        const FT_GlyphSlot slot = reference.render(c);
        // Each render overwrites the face's single glyph slot, so the sizes are taken before the
        // next code is rendered.
        largest = std::max({largest, slot->bitmap.width, slot->bitmap.rows});
    }
    return static_cast<int>(largest) + 2;
}

TEST(GlyphAtlasTest, FontThatDoesNotLoadGivesOneEmptyPage)
{
    testsupport::LogCapture log;
    ui::FontCache cache(1.0f);
    HeldFont font(new ui::Font("No Such Family", 0, 12));
    const ui::GlyphAtlas atlas(cache, *font);
    EXPECT_EQ(atlas.getCellSize(), 3);
    ASSERT_EQ(atlas.getPages().size(), 1u);
    // The usual layout still holds with the 3-pixel cell: 12 cells a row plus a margin of 4 gives
    // 12 * 3 + 4 = 40.
    EXPECT_EQ(atlas.getPages()[0].side, 40);
    EXPECT_TRUE(std::all_of(atlas.getPages()[0].pixels.begin(), atlas.getPages()[0].pixels.end(),
                            [](uint32_t pixel) { return pixel == 0; }));
    for (int c = 0; c < 128; ++c) {
        EXPECT_EQ(atlas.getEntry(c).page, -1) << c;
    }
    EXPECT_EQ(log.single(), "Font: Failed to locate font file for 'No Such Family'.");
}

// Twelve-point Vera fits one page of 12 x 12 cells; every glyph sits in its cell as FreeType
// renders it, white with the coverage as alpha.
TEST(GlyphAtlasTest, GlyphsSitInTheirCells)
{
    ui::FontCache cache(1.0f);
    HeldFont font(new ui::Font("SansSerif", 0, 12));
    const ui::GlyphAtlas atlas(cache, *font);
    ReferenceFace reference(VERA_DIR + "Vera.ttf", 12);
    const int cell = referenceCell(reference);
    ASSERT_EQ(atlas.getCellSize(), cell);
    // 512 / 12 is 42, the largest cell with which twelve fit in a row of 512 pixels. Twelve rows
    // of twelve hold 144 cells, enough for all 128 codes, whereas 11 x 11 would hold only 121.
    ASSERT_LE(cell, 512 / 12);
    ASSERT_EQ(atlas.getPages().size(), 1u);
    const ui::GlyphAtlas::Page& page = atlas.getPages()[0];
    EXPECT_EQ(page.side, 12 * cell + 4);
    EXPECT_EQ(atlas.getEntry(0).page, -1);

    uint64_t expectedAlpha = 0;
    for (int code = 1; code < 128; ++code) {
        SCOPED_TRACE(code);
        const FT_GlyphSlot slot = reference.render(static_cast<unsigned>(code));
        const ui::GlyphAtlas::Entry& entry = atlas.getEntry(code);
        ASSERT_EQ(entry.page, 0);
        EXPECT_EQ(entry.code, code);
        // Code 65 lands in column 5 (65 % 12) and row 5 (65 / 12), so both coordinates are 5 *
        // cell + 3. A glyph is at most cell - 2 wide, which leaves at least two blank pixels
        // before its neighbour.
        EXPECT_EQ(entry.x, (code % 12) * cell + 3);
        EXPECT_EQ(entry.y, (code / 12) * cell + 3);
        EXPECT_EQ(entry.width, static_cast<int>(slot->bitmap.width));
        EXPECT_EQ(entry.height, static_cast<int>(slot->bitmap.rows));
        EXPECT_EQ(entry.bearingX, slot->bitmap_left);
        // FreeType measures bitmap_top upwards from the baseline while the entry counts downwards,
        // hence the sign.
        EXPECT_EQ(entry.bearingY, -slot->bitmap_top);
        // FreeType gives the advance in 26.6 fixed point, so dividing by 64 yields whole pixels.
        EXPECT_EQ(entry.advanceX, static_cast<int>(slot->advance.x / 64));
        EXPECT_EQ(entry.advanceY, 0);
        for (int r = 0; r < entry.height; ++r) {
            for (int c = 0; c < entry.width; ++c) {
                const uint32_t coverage = slot->bitmap.buffer[r * slot->bitmap.pitch + c];
                expectedAlpha += coverage;
                const uint32_t pixel = page.pixels[static_cast<size_t>((entry.y + r) * page.side + entry.x + c)];
                // Coverage 0x80 gives 0x80ffffff. Even a pixel with no coverage inside the glyph's
                // box stays white, as 0x00ffffff.
                ASSERT_EQ(pixel, (coverage << 24) | 0xffffffu) << r << "," << c;
            }
        }
    }
    // Nothing outside the glyphs carries any alpha.
    uint64_t alpha = 0;
    for (const uint32_t pixel : page.pixels) {
        alpha += pixel >> 24;
    }
    // The glyph pixels already matched one by one and alpha cannot be negative, so any stray
    // coverage elsewhere would make the page's total larger.
    EXPECT_EQ(alpha, expectedAlpha);
}

// A large font spreads over several square pages of at most about 512 pixels.
TEST(GlyphAtlasTest, LargeFontsSpreadOverSeveralPages)
{
    ui::FontCache cache(1.0f);
    HeldFont font(new ui::Font("Monospaced", ui::FONT_STYLE_BOLD, 100));
    const ui::GlyphAtlas atlas(cache, *font);
    const int cell = atlas.getCellSize();
    EXPECT_EQ(cell, referenceCell(ReferenceFace(VERA_DIR + "VeraMoBd.ttf", 100)));
    const int perRow = 512 / cell;
    ASSERT_GE(perRow, 1);
    // Pages of perRow x perRow cells while whole pages remain, then a smaller square.
    int expectedPages = 0;
    // Counts pages by cells used up. With 5 cells a row, five pages take 125 codes; the 3 left
    // need a side of ceil(sqrt(3)) = 2, so the sixth page is 2 x 2 and the loop ends at 129.
    for (int index = 0; index < 128; ++expectedPages) {
        const int d = std::min(perRow, static_cast<int>(std::ceil(std::sqrt(128.0 - index))));
        index += d * d;
    }
    ASSERT_EQ(static_cast<int>(atlas.getPages().size()), expectedPages);
    EXPECT_GT(expectedPages, 1);
    for (const ui::GlyphAtlas::Page& page : atlas.getPages()) {
        EXPECT_LE(page.side, 512 + 4);
        // Without the margin of 4, the side is a whole number of cells, on the smaller last page
        // as well.
        EXPECT_EQ((page.side - 4) % cell, 0);
    }
    for (int code = 1; code < 128; ++code) {
        const ui::GlyphAtlas::Entry& entry = atlas.getEntry(code);
        ASSERT_GE(entry.page, 0) << code;
        // Pages can differ in size, so each glyph is checked against the side of its own page.
        const int side = atlas.getPages()[static_cast<size_t>(entry.page)].side;
        EXPECT_LE(entry.x + entry.width, side) << code;
        EXPECT_LE(entry.y + entry.height, side) << code;
    }
}

TEST(GlyphAtlasTest, BytesOutsideTheTableHaveNoGlyph)
{
    ui::FontCache cache(1.0f);
    HeldFont font(new ui::Font("SansSerif", 0, 12));
    const ui::GlyphAtlas atlas(cache, *font);
    // Negative codes are what text bytes above 127 become where char is signed; 128 and -1 lie
    // just outside the table's two ends.
    for (const int code : {-1, -128, 128, 200, 255}) {
        EXPECT_EQ(atlas.getEntry(code).page, -1) << code;
        EXPECT_EQ(atlas.getEntry(code).advanceX, 0) << code;
    }
    // The byte 0xe9 arrives as -23 where char is signed and as 233 where it is unsigned; neither
    // may find a glyph.
    EXPECT_EQ(atlas.getEntry(static_cast<char>(0xe9)).page, -1);
}

} // namespace
