#include "ui/graphics/GlyphVector.h"

namespace ui {

Rectangle GlyphVector::getPixelBounds(const Point& origin) const
{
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
