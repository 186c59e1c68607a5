#pragma once

#include <cstdint>

namespace ui {

// How a tabbed pane arranges tabs that do not fit in one row. Kept for scripts; the look draws
// one row whatever the policy.
enum TabLayout : int32_t {
    TAB_LAYOUT_SCROLL = 0,
    TAB_LAYOUT_WRAP = 1,
    TAB_LAYOUT__count = 2,
};

} // namespace ui
