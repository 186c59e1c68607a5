#include "ui/graphics/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/GlyphVector.h"

namespace ui {

namespace {

// An atlas page is at most about this many pixels wide.
constexpr int ATLAS_WIDTH = 512;

uint32_t whiteWithAlpha(float coverage)
{
    const float clamped = std::clamp(coverage, 0.0f, 1.0f);
    const auto alpha = static_cast<uint32_t>(std::lround(clamped * 255.0f));
    return (alpha << 24) | 0x00ffffffu;
}

} // namespace

GlyphAtlas::GlyphAtlas(FontCache& cache, const Font& font)
{
    // 1: glyph 0 of each one-byte text; code 0 is the empty text and has no glyph.
    GlyphVector* vectors[CHARACTER_COUNT] = {};
    GlyphBitmap bitmaps[CHARACTER_COUNT];
    GlyphMetrics metrics[CHARACTER_COUNT];
    bool hasGlyph[CHARACTER_COUNT] = {};
    int largestWidth = 0;
    int largestHeight = 0;
    // A font that does not load is asked once, not once per code: each failed request logs.
    const bool loads = cache.getFontEntry(font) != nullptr;
    for (int c = 0; loads && c < CHARACTER_COUNT; ++c) {
        const char text[2] = {static_cast<char>(c), '\0'};
        vectors[c] = font.createGlyphVector(cache, text);
        if (vectors[c] != nullptr && vectors[c]->getGlyphCount() > 0) {
            hasGlyph[c] = true;
            bitmaps[c] = vectors[c]->getGlyphBitmap(0);
            metrics[c] = vectors[c]->getGlyphMetrics(0);
            largestWidth = std::max(largestWidth, bitmaps[c].width);
            largestHeight = std::max(largestHeight, bitmaps[c].height);
        }
    }

    // 2: square cells with a pixel of space around each glyph.
    const int largest = std::max(largestWidth, largestHeight);
    m_cell = largest < 1 ? 3 : largest + 2;
    const int perRow = ATLAS_WIDTH / m_cell;

    // 3: square pages of d x d cells until every code has a cell.
    int index = 0;
    while (index < CHARACTER_COUNT) {
        const int remaining = CHARACTER_COUNT - index;
        const int d = std::max(1, std::min(perRow, static_cast<int>(std::ceil(std::sqrt(remaining)))));
        Page page;
        page.side = d * m_cell + 4;
        page.pixels.assign(static_cast<size_t>(page.side) * static_cast<size_t>(page.side), 0u);
        const auto pageIndex = static_cast<int32_t>(m_pages.size());
        for (int r = 0; r < d && index < CHARACTER_COUNT; ++r) {
            const int y = r * m_cell + 3;
            int x = 3;
            const int rowEnd = std::min(index + d, static_cast<int>(CHARACTER_COUNT));
            for (int j = index; j < rowEnd; ++j, x += m_cell) {
                if (!hasGlyph[j]) {
                    continue;
                }
                const GlyphBitmap& bitmap = bitmaps[j];
                const Rectangle bounds = metrics[j].getBounds();
                Entry& entry = m_entries[j];
                entry.page = pageIndex;
                entry.x = x;
                entry.y = y;
                entry.width = bitmap.width;
                entry.height = bitmap.height;
                entry.bearingX = static_cast<int32_t>(bounds.x);
                entry.bearingY = static_cast<int32_t>(-(bounds.y + bounds.height));
                entry.advanceX = static_cast<int32_t>(metrics[j].getAdvanceX());
                entry.advanceY = static_cast<int32_t>(metrics[j].getAdvanceY());
                entry.code = j;
                // The bitmap's top-left lands at (x, y); its rows run downwards.
                for (int row = 0; row < bitmap.height; ++row) {
                    for (int column = 0; column < bitmap.width; ++column) {
                        const size_t source = static_cast<size_t>(row) * static_cast<size_t>(bitmap.width)
                            + static_cast<size_t>(column);
                        const size_t target = static_cast<size_t>(y + row) * static_cast<size_t>(page.side)
                            + static_cast<size_t>(x + column);
                        page.pixels[target] = whiteWithAlpha(bitmap.coverage[source]);
                    }
                }
            }
            index = rowEnd;
        }
        m_pages.push_back(std::move(page));
    }

    // 4: the vectors were only needed for their glyphs.
    for (GlyphVector* vector : vectors) {
        if (vector != nullptr) {
            font.releaseGlyphVector(cache, vector);
        }
    }
}

const GlyphAtlas::Entry& GlyphAtlas::getEntry(int code) const
{
    return code >= 0 && code < CHARACTER_COUNT ? m_entries[code] : m_undefined;
}

} // namespace ui
