#pragma once

#include <cstdint>

namespace ui {

// Which way an increment goes: up (or left) takes it away from the value.
enum ScrollDirection : int32_t {
    SCROLL_DIRECTION_DOWN = 0,
    SCROLL_DIRECTION_UP = 1,
    SCROLL_DIRECTION__count = 2,
};

} // namespace ui
