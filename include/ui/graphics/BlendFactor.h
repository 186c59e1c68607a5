#pragma once

#include <cstdint>

namespace ui {

// How source and destination colours are weighted when a pixel is written. The pair
// (ONE, ZERO) switches blending off.
enum BlendFactor : int32_t {
    BLEND_FACTOR_ONE = 0,
    BLEND_FACTOR_ONE_MINUS_SRC_ALPHA = 1,
    BLEND_FACTOR_SRC_ALPHA = 2,
    BLEND_FACTOR_ZERO = 3,
    BLEND_FACTOR__count = 4,
};

} // namespace ui
