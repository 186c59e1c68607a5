/*
 * Turns a run of FreeType glyphs into plain metrics, pen positions and coverage bitmaps. The
 * constructor does all the work in one pass and stores none of the FT_Glyph handles, so a finished
 * vector does not depend on the cache entry it was built from. The getters only look up what was
 * stored, and answer an empty value, with a warning, for an index out of range. Boxes have y
 * running upwards from the baseline.
 */
#include "ui/graphics/FreeTypeGlyphVector.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include "util/Log.h"

namespace ui {

namespace {

// How one pixel is packed: its width in bits, the mask for its value and the value that means full
// coverage.
struct PixelFormat {
    unsigned bits;
    unsigned mask;
    float maximum;
};

PixelFormat formatOf(unsigned char pixelMode)
{
    switch (pixelMode) {
    case FT_PIXEL_MODE_MONO:
        return {1, 1, 1.0f};
    case FT_PIXEL_MODE_GRAY:
        return {8, 255, 255.0f};
    case FT_PIXEL_MODE_GRAY2:
        return {2, 3, 3.0f};
    case FT_PIXEL_MODE_GRAY4:
        return {4, 15, 15.0f};
    default:
        return {2, 3, 3.0f};
    }
}

// White pixels with the coverage as alpha, read row by row from FreeType's buffer; a row never
// reads past its pitch.
GlyphBitmap coverageOf(const FT_BitmapGlyph glyph)
{
    GlyphBitmap result;
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    // FreeType's top is the distance from the baseline up to the first row, so the box's lower
    // edge is top - rows: top 7 with 9 rows gives -2. This is set before the test for an empty
    // bitmap, which therefore keeps its place.
    result.bounds = Rectangle(glyph->left, glyph->top - rows, width, rows);
    if (bitmap.buffer == nullptr || width <= 0 || rows <= 0) {
        return result;
    }
    const PixelFormat format = formatOf(bitmap.pixel_mode);
    const unsigned pitch = static_cast<unsigned>(std::abs(bitmap.pitch));
    result.width = width;
    result.height = rows;
    // Starting from zero leaves columns beyond the pitch uncovered when the loop below stops
    // early.
    result.coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(rows), 0.0f);
    for (int r = 0; r < rows; ++r) {
        const unsigned char* row = bitmap.buffer + static_cast<size_t>(pitch) * static_cast<size_t>(r);
        for (int c = 0; c < width; ++c) {
            const unsigned p = static_cast<unsigned>(c) * format.bits;
            if (p / 8 >= pitch) {
                break;
            }
            // Pixels are packed from the high bit down. With 2 bits, column 5 starts at bit 10:
            // byte 1, shifted right by 8 - 2 - 2 = 4. A value of 2 there becomes 2/3 coverage.
            const unsigned value = (row[p / 8] >> (8 - format.bits - p % 8)) & format.mask;
            result.coverage[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c)] =
                static_cast<float>(value) / format.maximum;
        }
    }
    return result;
}

} // namespace

FreeTypeGlyphVector::FreeTypeGlyphVector(FT_Glyph const* glyphs, unsigned count)
    : m_count(glyphs != nullptr ? count : 0)
{
    m_bitmapIndexes.assign(m_count, NO_BITMAP);
    m_metrics.resize(m_count);
    m_positions.resize(m_count);
    // A text repeats few glyphs: each distinct glyph is converted once and shared by its uses.
    std::unordered_map<FT_Glyph, uint32_t> converted;
    double penX = 0.0;
    double penY = 0.0;
    double maximumX = 0.0;
    double maximumY = 0.0;
    for (unsigned i = 0; i < m_count; ++i) {
        // Stored before the null test, so an undefined glyph still has a position; it keeps
        // default metrics and does not move the pen.
        m_positions[i] = Point(penX, penY);
        const FT_Glyph glyph = glyphs[i];
        if (glyph == nullptr) {
            continue;
        }
        FT_BBox box{};
        FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_PIXELS, &box);
        const Rectangle bounds(static_cast<double>(box.xMin), static_cast<double>(box.yMin),
                               static_cast<double>(box.xMax - box.xMin),
                               static_cast<double>(box.yMax - box.yMin));
        // Glyph advances are 16.16 fixed point: 458752 is 7 pixels.
        const float advanceX = static_cast<float>(glyph->advance.x) / 65536.0f;
        const float advanceY = static_cast<float>(glyph->advance.y) / 65536.0f;
        m_metrics[i] = GlyphMetrics(bounds, advanceX, advanceY);
        if (glyph->format == FT_GLYPH_FORMAT_BITMAP) {
            // The current size is the index the new bitmap will take, so it must be read before
            // the push. For a glyph already seen, emplace changes nothing and found holds the
            // earlier index.
            auto [found, added] = converted.emplace(glyph, static_cast<uint32_t>(m_bitmaps.size()));
            if (added) {
                m_bitmaps.push_back(coverageOf(reinterpret_cast<FT_BitmapGlyph>(glyph)));
                m_byteSize += m_bitmaps.back().coverage.size() * sizeof(float);
            }
            m_bitmapIndexes[i] = found->second;
        }
        // The left bearing counts as well as the advance: two glyphs with bearing 1 and advance 7
        // reach 8 and then 15, although the pen ends at 14.
        maximumX = std::max(maximumX, bounds.x + penX + advanceX);
        maximumY = std::max(maximumY, bounds.y + penY + advanceY);
        penX += advanceX;
        penY += advanceY;
    }
    m_logicalBounds = Rectangle(0.0, 0.0, maximumX, maximumY);
    // Shared bitmaps were counted once above; FontCache adds the text's length to this sum and
    // evicts vectors by the total.
    m_byteSize += m_count * (sizeof(GlyphMetrics) + sizeof(Point) + sizeof(uint32_t));
}

FreeTypeGlyphVector::~FreeTypeGlyphVector() = default;

bool FreeTypeGlyphVector::checkIndex(unsigned i, const char* operation) const
{
    if (i < m_count) {
        return true;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "GlyphVector: " << operation << ": glyph index " << i
                                      << " is out of range (" << m_count << " glyphs).";
    return false;
}

GlyphMetrics FreeTypeGlyphVector::getGlyphMetrics(unsigned i) const
{
    return checkIndex(i, "getGlyphMetrics") ? m_metrics[i] : GlyphMetrics();
}

Rectangle FreeTypeGlyphVector::getGlyphPixelBounds(unsigned i, const Point& origin) const
{
    if (!checkIndex(i, "getGlyphPixelBounds")) {
        return Rectangle(origin.x, origin.y, 0.0, 0.0);
    }
    Rectangle bounds = m_metrics[i].getBounds();
    // Stored bounds are relative to the glyph's own pen position: left edge 1, position 7 and
    // origin 10 give 18.
    bounds.translate(origin.x + m_positions[i].x, origin.y + m_positions[i].y);
    return bounds;
}

Point FreeTypeGlyphVector::getGlyphPosition(unsigned i) const
{
    return checkIndex(i, "getGlyphPosition") ? m_positions[i] : Point();
}

GlyphBitmap FreeTypeGlyphVector::getGlyphBitmap(unsigned i) const
{
    // The index check has to come first, as it guards the array read after it. Glyphs that were
    // null or not bitmaps have NO_BITMAP.
    if (!checkIndex(i, "getGlyphBitmap") || m_bitmapIndexes[i] == NO_BITMAP) {
        return GlyphBitmap();
    }
    return m_bitmaps[m_bitmapIndexes[i]];
}

Rectangle FreeTypeGlyphVector::getPixelBounds(const Point& origin) const
{
    // These are the bounds accumulated from the advances, moved to the origin, not the union of
    // the glyphs' pixel boxes.
    Rectangle bounds = m_logicalBounds;
    bounds.translate(origin.x, origin.y);
    return bounds;
}

} // namespace ui
