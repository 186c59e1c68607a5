#pragma once

#include "ui/core/LayoutManager.h"

namespace ui {

// Gives every child of a tabbed pane the area below the tab row; insets are not considered.
// Main thread.
class TabbedPaneLayout : public LayoutManager {
public:
    TabbedPaneLayout();
    ~TabbedPaneLayout() override;

    // As the tabbed pane look's sizes.
    Dimension getMinimumSize(Container& container) override;
    Dimension getPreferredSize(Container& container) override;
    void layoutContainer(Container& container) override;
};

} // namespace ui
