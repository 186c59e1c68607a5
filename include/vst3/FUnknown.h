#pragma once

// Basic types, result codes and the root interface of the VST3 binary interface (Linux x86-64).

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Steinberg {

using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using TSize = int64;
using tresult = int32;
using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using TChar = char16;
using FIDString = const char8*;
using TUID = char[16];

// Zero means success: never test a tresult as a boolean.
enum : tresult {
    kNoInterface = -1,
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kInvalidArgument = 2,
    kNotImplemented = 3,
    kInternalError = 4,
    kNotInitialized = 5,
    kOutOfMemory = 6,
};

static_assert(sizeof(char16) == 2 && sizeof(TUID) == 16 && sizeof(TBool) == 1);

// Compares the 16 raw bytes of two ids.
inline bool iidEqual(const void* a, const void* b)
{
    return a != nullptr && b != nullptr && std::memcmp(a, b, sizeof(TUID)) == 0;
}

} // namespace Steinberg

// The 16 id bytes of the words w1..w4, each word most significant byte first.
#define VST3_IID_BYTE(w, shift) static_cast<char>(static_cast<unsigned char>(((w) >> (shift)) & 0xFFu))
#define VST3_IID_WORD(w) \
    VST3_IID_BYTE(w, 24), VST3_IID_BYTE(w, 16), VST3_IID_BYTE(w, 8), VST3_IID_BYTE(w, 0)
#define VST3_IID(w1, w2, w3, w4) \
    { VST3_IID_WORD(w1), VST3_IID_WORD(w2), VST3_IID_WORD(w3), VST3_IID_WORD(w4) }

namespace Steinberg {

// Root of every interface. queryInterface answers the pointer adjusted to the requested base
// with one reference added, or null and kNoInterface. No virtual destructor: it would shift
// every slot.
class FUnknown {
public:
    virtual tresult queryInterface(const TUID iid, void** obj) = 0;
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;

    static constexpr TUID iid = VST3_IID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

protected:
    ~FUnknown() = default;
};

} // namespace Steinberg
