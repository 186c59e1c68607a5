/*
 * Builds 16-byte identifiers, either newly generated by libuuid or from given parts, and compares
 * them by value.
 */
#include "util/Guid.h"

#include <cstring>

#include <uuid/uuid.h>

namespace util {

Guid::Guid()
{
    uuid_t bytes;
    ::uuid_generate(bytes);
    // The copy below overwrites the whole object, so its size must equal that of the generated
    // bytes.
    static_assert(sizeof(bytes) == sizeof(Guid));
    std::memcpy(static_cast<void*>(this), bytes, sizeof bytes);
}

Guid::Guid(int32_t d1, int16_t d2, int16_t d3, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5,
           uint8_t b6, uint8_t b7)
    : data1(d1), data2(d2), data3(d3), data4{b0, b1, b2, b3, b4, b5, b6, b7}
{
}

bool Guid::operator==(const Guid& other) const
{
    return data1 == other.data1 && data2 == other.data2 && data3 == other.data3 &&
           std::memcmp(data4, other.data4, sizeof data4) == 0;
}

bool Guid::operator<(const Guid& other) const
{
    // The first differing field decides, and data4 is compared byte by byte. Two values of which
    // neither is less are exactly those that operator== calls equal.
    if (data1 != other.data1) {
        return data1 < other.data1;
    }
    if (data2 != other.data2) {
        return data2 < other.data2;
    }
    if (data3 != other.data3) {
        return data3 < other.data3;
    }
    return std::memcmp(data4, other.data4, sizeof data4) < 0;
}

} // namespace util
