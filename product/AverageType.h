#pragma once

#include <cstdint>

namespace vantor {

// How the loudness is averaged.
enum AverageType : int32_t {
    AVERAGE_TYPE_ITU_FAST = 0,
    AVERAGE_TYPE_ITU_SLOW = 1,
    AVERAGE_TYPE_RMS = 2,
    AVERAGE_TYPE__count = 3,
};

} // namespace vantor
