#pragma once

#include <cstdint>

#include "plg/ParameterType.h"

namespace plg {

// Description of one host parameter, filled by the product. Values are plain (unnormalized).
struct ParameterInfo {
    static constexpr uint32_t MAX_NAME_LENGTH = 256;

    // Copies the text, cut to MAX_NAME_LENGTH characters; null gives an empty name.
    void setName(const char* text);

    char name[MAX_NAME_LENGTH + 1] = {};
    ParameterType type = PARAMETER_TYPE_GENERIC;
    double defaultValue = 0.0;
    double minValue = 0.0;
    double maxValue = 0.0;
};

} // namespace plg
