/*
 * Horizontal positions numbered from zero without gaps, so the last enumerator equals their count.
 */
#pragma once

#include <cstdint>

namespace ui {

enum HorizontalAlignment : int32_t {
    ALIGN_HORIZONTAL_CENTER = 0,
    ALIGN_HORIZONTAL_LEFT = 1,
    ALIGN_HORIZONTAL_RIGHT = 2,
    ALIGN_HORIZONTAL__count = 3,
};

} // namespace ui
