/*
 * The two directions of focus traversal, numbered from 0, and their count.
 */
#pragma once

#include <cstdint>

namespace ui {

enum FocusTraversalDirection : int32_t {
    FOCUS_TRAVERSAL_DIRECTION_BACKWARD = 0,
    FOCUS_TRAVERSAL_DIRECTION_FORWARD = 1,
    FOCUS_TRAVERSAL_DIRECTION__count = 2,
};

} // namespace ui
