#pragma once

#include "ui/core/Border.h"

namespace ui {

// The frame of push and toggle buttons: one pixel outside the button's margin, in the theme's
// frame colour (a paler one when the button is disabled).
class ButtonBorder : public Border {
public:
    ~ButtonBorder() override;

    // A button's margin plus 1 on each side; 1 on each side for any other component.
    Insets getBorderInsets(Component& component) const override;
    void paintBorder(Component& component, Graphics& g, int x, int y, int width, int height) override;
};

} // namespace ui
