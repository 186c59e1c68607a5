#pragma once

#include "ui/base/Point.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/PaintPattern.h"

namespace ui {

// A linear blend from colour 1 at point 1 to colour 2 at point 2, constant beyond both ends.
// When the two points coincide the gradient is colour 2 everywhere.
class Gradient : public PaintPattern {
public:
    Gradient(const Color& color1, const Color& color2, double x1, double y1, double x2, double y2);

    Gradient* clone() const override;
    Color getColor(double x, double y) const override;

    Color getColor1() const;
    Color getColor2() const;
    Point getPoint1() const;
    Point getPoint2() const;

private:
    Color m_color1;
    Color m_color2;
    Point m_point1;
    Point m_point2;
};

} // namespace ui
