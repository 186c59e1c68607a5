#pragma once

#include "ui/base/Object.h"
#include "ui/graphics/Color.h"

namespace ui {

// Theme colour indexes of the look-and-feel.
enum LookAndFeelColor : unsigned {
    LOOK_AND_FEEL_COLOR__count = 15,
    // The default background and foreground of every component.
    LOOK_AND_FEEL_COLOR_BACKGROUND = 5,
    LOOK_AND_FEEL_COLOR_FOREGROUND = 6,
};

// Supplies the theme colours by index. It creates no delegates: every widget makes its own.
class LookAndFeel : public Object {
public:
    ~LookAndFeel() override;

    // Indexes below 15.
    virtual Color getColor(unsigned index) const = 0;
};

} // namespace ui
