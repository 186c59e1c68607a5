#pragma once

#include <cstdint>

namespace ui {

// The edge of a tabbed pane that holds the tabs. Kept for scripts; the look draws them along the
// top whatever the placement.
enum TabPlacement : int32_t {
    TAB_PLACEMENT_BOTTOM = 0,
    TAB_PLACEMENT_LEFT = 1,
    TAB_PLACEMENT_RIGHT = 2,
    TAB_PLACEMENT_TOP = 3,
    TAB_PLACEMENT__count = 4,
};

} // namespace ui
