#pragma once

#include "ui/core/LayoutManager.h"

namespace ui {

// Sizes a viewport's view to fill it, never below the view's preferred size nor above its
// maximum, and keeps the view position from scrolling past the view's far edge. Main thread.
class ViewportLayout : public LayoutManager {
public:
    ViewportLayout();
    ~ViewportLayout() override;

    // 4 x 4.
    Dimension getMinimumSize(Container& container) override;
    // The view size of a viewport; 0 x 0 for any other container.
    Dimension getPreferredSize(Container& container) override;
    void layoutContainer(Container& container) override;
};

} // namespace ui
