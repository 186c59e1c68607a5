#pragma once

#include <cstdint>

#include "ui/base/Rectangle.h"
#include "ui/core/ComponentUi.h"

namespace ui {

class TabbedPane;

// The look of tabbed panes: one row of fixed-size tab cells from the left of the top edge,
// whatever the placement or layout policy; the selected tab is drawn darker. Installing it
// gives the pane a TabbedPaneLayout. Main thread.
class TabbedPaneUi : public ComponentUi {
public:
    static constexpr int32_t TAB_WIDTH = 50;
    static constexpr int32_t TAB_HEIGHT = 15;

    TabbedPaneUi();
    ~TabbedPaneUi() override;

    // The largest minimum (preferred) size of the children, per axis, plus the tab row's height.
    Dimension getMinimumSize(Component& component) override;
    Dimension getPreferredSize(Component& component) override;
    void installUi(Component& component) override;
    void paint(Graphics& g, Component& component) override;

    // The tab's cell in the pane's coordinates (computed for any index).
    Rectangle getTabBounds(TabbedPane& pane, int32_t index);
    // Always one row.
    int32_t getTabRunCount(TabbedPane& pane);
    // The first tab whose cell holds the point, edges included; -1 when none.
    int32_t tabForCoordinate(TabbedPane& pane, int32_t x, int32_t y);
};

} // namespace ui
