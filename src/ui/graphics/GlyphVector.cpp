/*
 * Turns glyph coverage into packed ARGB rasters and merges glyph boxes into one, both on top of
 * the per-glyph calls getGlyphBitmap and getGlyphPixelBounds.
 */
#include "ui/graphics/GlyphVector.h"

#include "ui/graphics/LinearRgbColorSpace.h"
#include "ui/graphics/PackedRgbColorModel.h"
#include "ui/graphics/Raster.h"
#include "util/Ref.h"

namespace ui {

Raster* GlyphVector::getGlyphRaster(unsigned i) const
{
    const GlyphBitmap bitmap = getGlyphBitmap(i);
    const auto space = util::Ref<LinearRgbColorSpace>::adopt(new LinearRgbColorSpace());
    const auto model = util::Ref<PackedRgbColorModel>::adopt(new PackedRgbColorModel(
        space.get(), COLOR_MODEL_STORAGE_UNSIGNED_INT, 0xff0000u, 0xff00u, 0xffu, 0xff000000u, true));
    // The coverage must hold exactly width * height values, so that r * width + c stays inside it:
    // a 3 x 2 bitmap needs 6, and its last index is 1 * 3 + 2 = 5. Otherwise the caller gets a
    // raster with empty bounds, not null.
    const bool complete = bitmap.width > 0 && bitmap.height > 0
        && bitmap.coverage.size() == static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    const Rectangle bounds = complete ? bitmap.bounds : Rectangle();
    auto* raster = new Raster(bounds, model.get());
    if (!complete) {
        return raster;
    }
    const int left = raster->getMinX();
    const int top = raster->getMinY();
    for (int r = 0; r < bitmap.height && r < raster->getHeight(); ++r) {
        for (int c = 0; c < bitmap.width && c < raster->getWidth(); ++c) {
            const float pixel[4] = {1.0f, 1.0f, 1.0f, bitmap.coverage[static_cast<size_t>(r) * bitmap.width + c]};
            raster->setPixel(left + c, top + r, pixel);
        }
    }
    return raster;
}

Rectangle GlyphVector::getPixelBounds(const Point& origin) const
{
    // Without a glyph of positive area the result stays this empty box at the origin. The first
    // such glyph replaces the box instead of joining it, so the origin does not stretch the
    // result.
    Rectangle bounds(origin.x, origin.y, 0.0, 0.0);
    bool first = true;
    for (unsigned i = 0, count = getGlyphCount(); i < count; ++i) {
        const Rectangle glyph = getGlyphPixelBounds(i, origin);
        if (glyph.width > 0.0 && glyph.height > 0.0) {
            bounds = first ? glyph : bounds.getUnion(glyph);
            first = false;
        }
    }
    return bounds;
}

} // namespace ui
