#pragma once

#include <vector>

#include "ui/core/Object.h"
#include "ui/graphics/GlyphVector.h"

// FreeType's own handle type, declared here so that users need not see FreeType's headers.
typedef struct FT_GlyphRec_* FT_Glyph;

namespace ui {

// Glyph vector over own copies of FreeType bitmap glyphs, kept as plain coverage so that a vector
// may outlive the cache that made it. Immutable after construction; made by
// FontCache::createGlyphVector.
class FreeTypeGlyphVector : public Object, public GlyphVector {
public:
    // Copies the bitmap glyphs; a null glyph (an undefined code) or one that is not a bitmap gets
    // empty bounds and no advance.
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

private:
    bool checkIndex(unsigned i, const char* operation) const;

    unsigned m_count = 0;
    std::vector<GlyphBitmap> m_bitmaps;
    std::vector<GlyphMetrics> m_metrics;
    std::vector<Point> m_positions;
    Rectangle m_logicalBounds;
};

} // namespace ui
