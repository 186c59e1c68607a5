#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/base/Object.h"
#include "ui/graphics/GlyphVector.h"

// FreeType's own handle type, declared here so that users need not see FreeType's headers.
typedef struct FT_GlyphRec_* FT_Glyph;

namespace ui {

// Glyph vector over own copies of FreeType bitmap glyphs, kept as plain coverage so that a vector
// may outlive the cache that made it. Immutable after construction; made by
// FontCache::createGlyphVector.
class FreeTypeGlyphVector : public Object, public GlyphVector {
public:
    // Copies the glyphs' pixels and metrics; a null glyph (an undefined code) gets empty bounds
    // and no advance, and only bitmap glyphs have pixels.
    FreeTypeGlyphVector(FT_Glyph const* glyphs, unsigned count);
    ~FreeTypeGlyphVector() override;
    FreeTypeGlyphVector(const FreeTypeGlyphVector&) = delete;
    FreeTypeGlyphVector& operator=(const FreeTypeGlyphVector&) = delete;

    unsigned getGlyphCount() const override { return m_count; }
    GlyphMetrics getGlyphMetrics(unsigned i) const override;
    Rectangle getGlyphPixelBounds(unsigned i, const Point& origin) const override;
    Point getGlyphPosition(unsigned i) const override;
    GlyphBitmap getGlyphBitmap(unsigned i) const override;
    // The logical bounds (0, 0, maximum x, maximum y) moved by the origin.
    Rectangle getPixelBounds(const Point& origin) const override;

    // The memory the vector holds, in bytes: each distinct glyph's pixels once, and a few words
    // per glyph.
    size_t getByteSize() const { return m_byteSize; }

private:
    bool checkIndex(unsigned i, const char* operation) const;

    unsigned m_count = 0;
    static constexpr uint32_t NO_BITMAP = 0xffffffffu;

    std::vector<GlyphBitmap> m_bitmaps;
    std::vector<uint32_t> m_bitmapIndexes;
    std::vector<GlyphMetrics> m_metrics;
    std::vector<Point> m_positions;
    Rectangle m_logicalBounds;
    size_t m_byteSize = 0;
};

} // namespace ui
