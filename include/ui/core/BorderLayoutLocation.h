/*
 * Slot numbers for BorderLayout, which sizes its slot storage by the count; new locations go
 * before it.
 */
#pragma once

#include <cstdint>

namespace ui {

enum BorderLayoutLocation : int32_t {
    BORDER_LAYOUT_LOCATION_CENTER = 0,
    BORDER_LAYOUT_LOCATION_EAST = 1,
    BORDER_LAYOUT_LOCATION_NORTH = 2,
    BORDER_LAYOUT_LOCATION_SOUTH = 3,
    BORDER_LAYOUT_LOCATION_WEST = 4,
    BORDER_LAYOUT_LOCATION__count = 5,
};

} // namespace ui
