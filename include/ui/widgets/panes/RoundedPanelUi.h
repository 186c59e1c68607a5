#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// A panel look that fills a rounded rectangle of the background colour, leaving the corners
// unfilled. A radius change is seen at the next install and the next paint.
class RoundedPanelUi : public ComponentUi {
public:
    RoundedPanelUi();
    explicit RoundedPanelUi(int radius);
    ~RoundedPanelUi() override;

    Dimension getMaximumSize(Component& component) override;
    Dimension getMinimumSize(Component& component) override;
    Dimension getPreferredSize(Component& component) override;
    // A blank border of the radius on every side, and the component no longer opaque.
    void installUi(Component& component) override;
    void paint(Graphics& g, Component& component) override;

    int getRadius() const { return m_radius; }
    void setRadius(int radius) { m_radius = radius; }

private:
    int m_radius;
};

} // namespace ui
