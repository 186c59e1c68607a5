#pragma once

#include <cstdint>

namespace vantor {

// K-System scale: the loudness of the calibration noise (K-12 −12 dB, K-14 −14 dB, K-20 and
// Full Scale −20 dB).
enum KScale : int32_t {
    KSCALE_FULL = 0,
    KSCALE_12 = 1,
    KSCALE_14 = 2,
    KSCALE_20 = 3,
    KSCALE__count = 4,
};

inline constexpr const char* KSCALE_LABEL[KSCALE__count] = {"Full Scale", "K-12", "K-14", "K-20"};

} // namespace vantor
