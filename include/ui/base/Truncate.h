#pragma once

#include <cstdint>

namespace ui {

// Converts a coordinate to whole pixels by truncation toward zero (2.9 gives 2, -2.9 gives -2).
// Values beyond the 32-bit range saturate at its ends and NaN gives 0, so no conversion is
// undefined.
inline int32_t truncateToInt(double value)
{
    if (value > -2147483649.0 && value < 2147483648.0) {
        return static_cast<int32_t>(value);
    }
    if (value != value) {
        return 0;
    }
    return value > 0.0 ? INT32_MAX : INT32_MIN;
}

} // namespace ui
