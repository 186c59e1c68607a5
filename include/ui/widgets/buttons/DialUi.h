#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// The look of dials: the icon of the tick shown (the pressed tick while pressed, else the
// selected one) for the dial's state, at the top-left corner. Its size is the icon's.
class DialUi : public ComponentUi {
public:
    DialUi();
    ~DialUi() override;

    // The current icon's size; 0 x 0 without one.
    Dimension getPreferredSize(Component& component) override;
    void paint(Graphics& g, Component& component) override;
};

} // namespace ui
