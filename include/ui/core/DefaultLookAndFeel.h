#pragma once

#include "ui/core/LookAndFeel.h"

namespace ui {

// The toolkit's theme: a table of 15 colours. Reading takes no lock; setColor is for the main
// thread only.
class DefaultLookAndFeel : public LookAndFeel {
public:
    DefaultLookAndFeel();
    ~DefaultLookAndFeel() override;

    // An index at or beyond 15 logs a warning and answers transparent black.
    Color getColor(unsigned index) const override;
    // An index at or beyond 15 logs a warning and changes nothing.
    void setColor(unsigned index, const Color& color);

private:
    Color m_colors[LOOK_AND_FEEL_COLOR__count];
};

} // namespace ui
