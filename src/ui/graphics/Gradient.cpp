/*
 * Blends two colors along the line between two points and holds the end color beyond either end.
 */
#include "ui/graphics/Gradient.h"

namespace ui {

Gradient::Gradient(const Color& color1, const Color& color2, double x1, double y1, double x2, double y2)
    : m_color1(color1), m_color2(color2), m_point1(x1, y1), m_point2(x2, y2)
{
}

Gradient* Gradient::clone() const
{
    return new Gradient(*this);
}

Color Gradient::getColor(double x, double y) const
{
    const double dx = m_point2.x - m_point1.x;
    const double dy = m_point2.y - m_point1.y;
    // The point's projection onto the line, as a fraction of its length, so points across the line
    // share a color. From (0, 0) to (10, 0), the point (4, 7) gives 40 / 100 = 0.4.
    float t = static_cast<float>(((x - m_point1.x) * dx + (y - m_point1.y) * dy) / (dx * dx + dy * dy));
    // Written so that NaN (equal points) gives 1.
    if (!(t < 1.0f)) {
        t = 1.0f;
    }
    if (t < 0.0f) {
        t = 0.0f;
    }
    const float* c1 = m_color1.getComponents();
    const float* c2 = m_color2.getComponents();
    return Color(c1[0] + (c2[0] - c1[0]) * t, c1[1] + (c2[1] - c1[1]) * t, c1[2] + (c2[2] - c1[2]) * t,
        c1[3] + (c2[3] - c1[3]) * t);
}

Color Gradient::getColor1() const
{
    return m_color1;
}

Color Gradient::getColor2() const
{
    return m_color2;
}

Point Gradient::getPoint1() const
{
    return m_point1;
}

Point Gradient::getPoint2() const
{
    return m_point2;
}

} // namespace ui
