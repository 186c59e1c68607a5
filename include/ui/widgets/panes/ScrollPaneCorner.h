#pragma once

#include <cstdint>

namespace ui {

// The four corner components of a scroll pane.
enum ScrollPaneCorner : int32_t {
    SCROLL_PANE_CORNER_TOP_LEFT = 0,
    SCROLL_PANE_CORNER_TOP_RIGHT = 1,
    SCROLL_PANE_CORNER_BOTTOM_RIGHT = 2,
    SCROLL_PANE_CORNER_BOTTOM_LEFT = 3,
    SCROLL_PANE_CORNER__count = 4,
};

} // namespace ui
