/*
 * Draws an outline in one colour, square or rounded, and reserves its thickness as the inset on
 * all four sides.
 */
#include "ui/core/LineBorder.h"

#include "ui/graphics/Graphics.h"

namespace ui {

LineBorder::LineBorder(const Color& color, int thickness, bool roundedCorners)
    : m_lineColor(color), m_thickness(thickness), m_roundedCorners(roundedCorners)
{
}

LineBorder::~LineBorder() = default;

Insets LineBorder::getBorderInsets(Component&) const
{
    return Insets(m_thickness, m_thickness, m_thickness, m_thickness);
}

// Only the outline is painted, so whatever lies behind the rest of the rectangle must still be
// drawn.
bool LineBorder::isBorderOpaque() const { return false; }

void LineBorder::paintBorder(Component&, Graphics& g, int x, int y, int width, int height)
{
    g.setColor(m_lineColor);
    g.setLineWidth(static_cast<float>(m_thickness));
    if (m_roundedCorners) {
        g.drawRoundRect(x, y, width, height, 5, 5);
    } else {
        g.drawRect(x, y, width, height);
    }
}

} // namespace ui
