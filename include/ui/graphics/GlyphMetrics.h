#pragma once

#include "ui/base/Rectangle.h"

namespace ui {

// Bounds of a glyph in pixels (FreeType's y-up space) and its advance.
class GlyphMetrics {
public:
    GlyphMetrics() = default;
    GlyphMetrics(const Rectangle& bounds, float advanceX, float advanceY);

    Rectangle getBounds() const { return m_bounds; }
    float getAdvanceX() const { return m_advanceX; }
    float getAdvanceY() const { return m_advanceY; }

private:
    Rectangle m_bounds;
    float m_advanceX = 0.0f;
    float m_advanceY = 0.0f;
};

} // namespace ui
