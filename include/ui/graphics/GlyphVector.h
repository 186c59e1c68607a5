#pragma once

#include "ui/base/Point.h"
#include "ui/base/Rectangle.h"
#include "ui/graphics/GlyphBitmap.h"
#include "ui/graphics/GlyphMetrics.h"

namespace ui {

class Raster;

// A run of glyphs laid out along a pen. Every operation that takes a glyph index checks it: an
// index at or beyond the count logs a warning and answers an empty value.
class GlyphVector {
public:
    virtual ~GlyphVector() = default;

    virtual unsigned getGlyphCount() const = 0;
    virtual GlyphMetrics getGlyphMetrics(unsigned i) const = 0;
    // The glyph's bounds moved by the origin and by the glyph's position.
    virtual Rectangle getGlyphPixelBounds(unsigned i, const Point& origin) const = 0;
    // The pen position before the glyph.
    virtual Point getGlyphPosition(unsigned i) const = 0;
    // The glyph's coverage; empty for a bad index or a glyph without pixels.
    virtual GlyphBitmap getGlyphBitmap(unsigned i) const = 0;
    // The glyph's coverage as a new raster that the caller deletes: white pixels whose alpha is
    // the coverage, over the bitmap's bounds, in packed 32-bit RGBA. Empty for a bad index or a
    // glyph without pixels.
    virtual Raster* getGlyphRaster(unsigned i) const;
    // The union of the pixel bounds of every glyph with a positive width and height.
    virtual Rectangle getPixelBounds(const Point& origin) const;
};

} // namespace ui
