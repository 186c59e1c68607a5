/*
 * Derives a line's height; descent is subtracted, so 12, -3 and 1 give 16.
 */
#include "ui/graphics/LineMetrics.h"

namespace ui {

LineMetrics::LineMetrics(float ascent, float descent, float leading)
    : m_ascent(ascent), m_descent(descent), m_leading(leading)
{
}

float LineMetrics::getHeight() const
{
    return m_ascent - m_descent + m_leading;
}

} // namespace ui
