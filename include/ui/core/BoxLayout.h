#pragma once

#include "ui/core/Axis.h"
#include "ui/core/LayoutManager.h"

namespace ui {

// Lays out the visible children in a row or a column, sharing the space evenly within their
// minimum and maximum sizes, and stretches them across up to their maximum, placing any
// narrower one by the alignment (0 start, 1 end).
class BoxLayout : public LayoutManager {
public:
    BoxLayout();
    explicit BoxLayout(Axis axis);
    BoxLayout(Axis axis, double alignment);
    ~BoxLayout() override;

    Dimension getMinimumSize(Container& container) override;
    Dimension getPreferredSize(Container& container) override;
    void layoutContainer(Container& container) override;

    double getAlignment() const { return m_alignment; }
    Axis getAxis() const { return m_axis; }
    void setAlignment(double alignment) { m_alignment = alignment; }
    void setAxis(Axis axis) { m_axis = axis; }

private:
    Dimension getSize(Container& container, bool minimum) const;

    Axis m_axis;
    double m_alignment;
};

} // namespace ui
