#pragma once

#include "ui/core/Border.h"
#include "ui/graphics/Color.h"

namespace ui {

// A rectangle outline, square or with rounded corners, drawn on the component's edge; its
// thickness is reserved on all four sides. Immutable.
class LineBorder : public Border {
public:
    explicit LineBorder(const Color& color, int thickness = 1, bool roundedCorners = false);
    ~LineBorder() override;

    Insets getBorderInsets(Component& component) const override;
    bool isBorderOpaque() const override;
    // The line lies on the rectangle itself; the thickness does not move it inwards.
    void paintBorder(Component& component, Graphics& g, int x, int y, int width, int height) override;

    const Color& getLineColor() const { return m_lineColor; }
    int getThickness() const { return m_thickness; }
    bool getRoundedCorners() const { return m_roundedCorners; }

private:
    Color m_lineColor;
    int m_thickness;
    bool m_roundedCorners;
};

} // namespace ui
