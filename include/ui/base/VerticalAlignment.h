/*
 * Vertical positions numbered from zero; the last enumerator is their count.
 */
#pragma once

#include <cstdint>

namespace ui {

enum VerticalAlignment : int32_t {
    ALIGN_VERTICAL_BOTTOM = 0,
    ALIGN_VERTICAL_CENTER = 1,
    ALIGN_VERTICAL_TOP = 2,
    ALIGN_VERTICAL__count = 3,
};

} // namespace ui
