/*
 * Two directions numbered from zero, with the closing enumerator as their count.
 */
#pragma once

#include <cstdint>

namespace ui {

enum Orientation : int32_t {
    ORIENT_HORIZONTAL = 0,
    ORIENT_VERTICAL = 1,
    ORIENT__count = 2,
};

} // namespace ui
