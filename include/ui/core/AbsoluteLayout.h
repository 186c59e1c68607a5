#pragma once

#include "ui/core/LayoutManager.h"

namespace ui {

// Leaves children where they are, at their preferred sizes. Its container is a validate root.
class AbsoluteLayout : public LayoutManager {
public:
    ~AbsoluteLayout() override;

    // The largest right and bottom edge of the children at their preferred sizes, without insets.
    Dimension getMinimumSize(Container& container) override;
    Dimension getPreferredSize(Container& container) override;
    void layoutContainer(Container& container) override;
};

} // namespace ui
