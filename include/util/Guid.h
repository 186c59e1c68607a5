#pragma once

#include <cstdint>

namespace util {

// A 16-byte globally unique identifier with the layout of a UUID.
class Guid {
public:
    // A fresh random UUID.
    Guid();
    Guid(int32_t data1, int16_t data2, int16_t data3, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4,
         uint8_t b5, uint8_t b6, uint8_t b7);
    Guid(const Guid& other) = default;
    Guid& operator=(const Guid& other) = default;

    // All sixteen bytes equal.
    bool operator==(const Guid& other) const;
    // data1, then data2, then data3 compared as signed; then the eight bytes as unsigned.
    bool operator<(const Guid& other) const;

    int32_t data1;
    int16_t data2;
    int16_t data3;
    uint8_t data4[8];
};

static_assert(sizeof(Guid) == 16, "a Guid has the layout of a UUID");

} // namespace util
