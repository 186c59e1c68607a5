#pragma once

#include <cstdint>

namespace plg {

// Descriptive kind of a host parameter.
enum ParameterType : int32_t {
    PARAMETER_TYPE_BOOLEAN = 0,
    PARAMETER_TYPE_GENERIC = 1,
    PARAMETER_TYPE_INDEXED = 2,
    PARAMETER_TYPE__count = 3,
};

} // namespace plg
