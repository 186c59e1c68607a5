/*
 * Keeps a glyph's bounds and its advance along x and y.
 */
#include "ui/graphics/GlyphMetrics.h"

namespace ui {

GlyphMetrics::GlyphMetrics(const Rectangle& bounds, float advanceX, float advanceY)
    : m_bounds(bounds), m_advanceX(advanceX), m_advanceY(advanceY)
{
}

} // namespace ui
