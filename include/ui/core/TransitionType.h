#pragma once

#include <cstdint>

namespace ui {

// What a transition animates.
enum TransitionType : int32_t {
    TRANSITION_TYPE_BACKGROUND_COLOR = 0,
    TRANSITION_TYPE_LOCATION = 1,
    TRANSITION_TYPE__count = 2,
};

} // namespace ui
