#pragma once

#include <cstdint>

namespace plg {

// The byte size of a property as the plug-in reports it.
struct PropertyInfo {
    uint32_t nBytes = 0;
};

} // namespace plg
