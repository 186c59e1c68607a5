#pragma once

#include <cstdint>

namespace plg {

// A plug-in version: three numbers and their text "major.minor.build". Copied by value; its
// 44 bytes are what the version property carries.
struct Version {
    static constexpr int32_t TEXT_LENGTH = 32;

    Version(int32_t major = 0, int32_t minor = 0, int32_t build = 0);

    // The text, always formatted from the three numbers.
    const char* toString() const { return text; }

    int32_t major;
    int32_t minor;
    int32_t build;
    char text[TEXT_LENGTH];
};

static_assert(sizeof(Version) == 44, "the version property carries 44 bytes");

} // namespace plg
