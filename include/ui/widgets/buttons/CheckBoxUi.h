#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// The look of check boxes: a 14 x 14 gradient box with a two-stroke check mark when selected,
// left of the text; a state icon, when the button has one, replaces the box. The preferred size
// includes the insets.
class CheckBoxUi : public ComponentUi {
public:
    ~CheckBoxUi() override;

    Dimension getPreferredSize(Component& component) override;
    // Centres the button's content and gives it the theme's check-box background.
    void installUi(Component& component) override;
    void paint(Graphics& g, Component& component) override;
};

} // namespace ui
