#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// The look of panels: the layout supplies the real sizes; the delegate adds the insets and
// draws the background image.
class PanelUi : public ComponentUi {
public:
    ~PanelUi() override;

    Dimension getMaximumSize(Component& component) override;
    Dimension getMinimumSize(Component& component) override;
    // The insets only.
    Dimension getPreferredSize(Component& component) override;
    void paint(Graphics& g, Component& component) override;
};

} // namespace ui
