#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// The look of tool tips: the tip's text as a label with a margin of 2, on the theme's tip
// colours; it measures and paints through a label lent the tip's or the painter's graphics. Sizes include the tip's insets; the minimum size is the preferred size.
class ToolTipUi : public ComponentUi {
public:
    ~ToolTipUi() override;

    // 1000000 x 1000000.
    Dimension getMaximumSize(Component& component) override;
    Dimension getPreferredSize(Component& component) override;
    // The tip becomes transparent around its label and takes the theme's tip colours.
    void installUi(Component& component) override;
    // The label fills the tip's area inside its insets.
    void paint(Graphics& g, Component& component) override;
};

} // namespace ui
