#pragma once

#include <cstdint>

namespace vantor {

// Upsampling of the peak meter: the factor is the value + 1.
enum UpsampleRate : int32_t {
    UPSAMPLE_RATE_1 = 0,
    UPSAMPLE_RATE_2 = 1,
    UPSAMPLE_RATE_3 = 2,
    UPSAMPLE_RATE_4 = 3,
    UPSAMPLE_RATE__count = 4,
};

inline constexpr const char* UPSAMPLE_RATE_LABEL[UPSAMPLE_RATE__count] = {"1", "2", "3", "4"};

} // namespace vantor
