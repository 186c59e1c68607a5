#pragma once

#include <cstdint>

namespace vantor {

// How the loudness is averaged.
// X(NAME, VALUE) per type, in order: the enumeration and the scripts' array vantor.AVERAGE_TYPE
// (vantor.i) are made from this list.
#define VANTOR_AVERAGE_TYPES(X) \
    X(AVERAGE_TYPE_ITU_FAST, 0) \
    X(AVERAGE_TYPE_ITU_SLOW, 1) \
    X(AVERAGE_TYPE_RMS, 2)

enum AverageType : int32_t {
#define VANTOR_ENUMERATOR(name, value) name = value,
    VANTOR_AVERAGE_TYPES(VANTOR_ENUMERATOR)
#undef VANTOR_ENUMERATOR
    AVERAGE_TYPE__count,
};

} // namespace vantor
