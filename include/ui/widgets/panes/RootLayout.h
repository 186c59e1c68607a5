#pragma once

#include "ui/core/LayoutManager.h"

namespace ui {

// The root pane's layout: the layered and glass panes fill the root pane inside its insets,
// the content pane fills the layered pane, and every other child of the layered pane gets its
// preferred size where it is. Sizes are the content pane's. Main thread.
class RootLayout : public LayoutManager {
public:
    RootLayout();
    ~RootLayout() override;

    // 1000000 x 1000000 without a content pane.
    Dimension getMaximumSize(Container& container) override;
    // 0 x 0 without a content pane; insets are not added.
    Dimension getMinimumSize(Container& container) override;
    Dimension getPreferredSize(Container& container) override;
    // A container that is not a root pane is left alone.
    void layoutContainer(Container& container) override;
};

} // namespace ui
