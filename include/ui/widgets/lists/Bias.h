#pragma once

#include <cstdint>

namespace ui {

// The direction of a search through indices.
enum Bias : int32_t {
    BIAS_BACKWARD = 0,
    BIAS_FORWARD = 1,
    BIAS__count = 2,
};

} // namespace ui
