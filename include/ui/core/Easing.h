#pragma once

#include <cstdint>

#include "tween/Single.h"

namespace ui {

// The easing curves, in alphabetical order.
enum Easing : int32_t {
    EASING_BACK_IN = 0,
    EASING_BACK_IN_OUT = 1,
    EASING_BACK_OUT = 2,
    EASING_BOUNCE_IN = 3,
    EASING_BOUNCE_IN_OUT = 4,
    EASING_BOUNCE_OUT = 5,
    EASING_CIRCLE_IN = 6,
    EASING_CIRCLE_IN_OUT = 7,
    EASING_CIRCLE_OUT = 8,
    EASING_CUBIC_IN = 9,
    EASING_CUBIC_IN_OUT = 10,
    EASING_CUBIC_OUT = 11,
    EASING_ELASTIC_IN = 12,
    EASING_ELASTIC_IN_OUT = 13,
    EASING_ELASTIC_OUT = 14,
    EASING_EXPONENTIAL_IN = 15,
    EASING_EXPONENTIAL_IN_OUT = 16,
    EASING_EXPONENTIAL_OUT = 17,
    EASING_LINEAR = 18,
    EASING_NONE = 19,
    EASING_QUAD_IN = 20,
    EASING_QUAD_IN_OUT = 21,
    EASING_QUAD_OUT = 22,
    EASING__count = 23,
};

// The curve of an Easing value, or null for an index outside 0..22 (negative ones too).
tween::EasingFunction getEasingFunction(int32_t index);

} // namespace ui
