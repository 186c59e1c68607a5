#pragma once

#include <cstdint>

namespace vantor {

// What the kernels put out: their input, the scale's calibration noise, or silence.
enum OutputMode : int32_t {
    OUTPUT_MODE_PASS_THROUGH = 0,
    OUTPUT_MODE_NOISE = 1,
    OUTPUT_MODE_SILENCE = 2,
    OUTPUT_MODE__count = 3,
};

} // namespace vantor
