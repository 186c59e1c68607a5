#pragma once

#include <cstdint>

namespace ui {

// An edge or the middle, along either axis.
enum Alignment : int32_t {
    ALIGN_BOTTOM = 0,
    ALIGN_CENTER = 1,
    ALIGN_LEFT = 2,
    ALIGN_RIGHT = 3,
    ALIGN_TOP = 4,
    ALIGN__count = 5,
};

} // namespace ui
