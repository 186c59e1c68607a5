#pragma once

#include "ui/base/Rectangle.h"
#include "ui/core/ComponentUi.h"

namespace ui {

class ScrollBar;

// The look of scroll bars: 12 units across (plus the insets) and a translucent red rounded
// thumb; no track, arrows or border of its own. Main thread.
class ScrollBarUi : public ComponentUi {
public:
    ~ScrollBarUi() override;

    Dimension getMaximumSize(Component& component) override;
    Dimension getMinimumSize(Component& component) override;
    Dimension getPreferredSize(Component& component) override;
    // The thumb when it is at least 8 by 8; nothing for a component that is not a scroll bar.
    void paint(Graphics& g, Component& component) override;

    // The thumb in the bar's coordinates: the visible window scaled to the bar's length, at
    // least 14 long (so it may reach past the end of a short bar). A bar over an empty range
    // shows a thumb as long as itself.
    static Rectangle getThumbBounds(const ScrollBar& bar);
};

} // namespace ui
