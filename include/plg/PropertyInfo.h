#pragma once

#include <cstdint>

namespace plg {

// The framework's own properties, which every plug-in answers: the resources folder path and the
// descriptor's version.
inline constexpr uint32_t PROPERTY_RESOURCES_DIRECTORY = 1;
inline constexpr uint32_t PROPERTY_VERSION = 6;

// The byte size of a property as the plug-in reports it.
struct PropertyInfo {
    uint32_t nBytes = 0;
};

} // namespace plg
