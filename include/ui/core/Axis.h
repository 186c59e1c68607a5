#pragma once

#include <cstdint>

namespace ui {

// The direction a box lays out its children: left to right, or top to bottom.
enum Axis : int32_t {
    AXIS_X = 0,
    AXIS_Y = 1,
    AXIS__count = 2,
};

} // namespace ui
