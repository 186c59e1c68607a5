#pragma once

#include <cstdint>

namespace ui {

// When a scroll pane shows a scroll bar.
enum ScrollBarPolicy : int32_t {
    SCROLL_BAR_POLICY_ALWAYS = 0,
    SCROLL_BAR_POLICY_AS_NEEDED = 1,
    SCROLL_BAR_POLICY_NEVER = 2,
    SCROLL_BAR_POLICY__count = 3,
};

} // namespace ui
