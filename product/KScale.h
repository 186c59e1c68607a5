#pragma once

#include <cstdint>

namespace vantor {

// K-System scale: the loudness of the calibration noise (K-12 −12 dB, K-14 −14 dB, K-20 and
// Full Scale −20 dB).
// X(NAME, VALUE) per scale, in order: the enumeration and the scripts' array vantor.KSCALE
// (vantor.i) are made from this list.
#define VANTOR_KSCALES(X) \
    X(KSCALE_FULL, 0) \
    X(KSCALE_12, 1) \
    X(KSCALE_14, 2) \
    X(KSCALE_20, 3)

enum KScale : int32_t {
#define VANTOR_ENUMERATOR(name, value) name = value,
    VANTOR_KSCALES(VANTOR_ENUMERATOR)
#undef VANTOR_ENUMERATOR
    KSCALE__count,
};

// What a scale means for the meters, in dBFS: its label, the level the meters show as 0 dB,
// the top of the meters above that level, and the RMS level of its calibration noise (the
// kernel's calibration gains bring the noise there).
struct KScaleFacts {
    const char* label;
    double reference;
    double headroom;
    double noiseLevel;
};

inline constexpr KScaleFacts KSCALE_FACTS[KSCALE__count] = {
    {"Full Scale", 0.0, 0.0, -20.0},
    {"K-12", -12.0, 12.0, -12.0},
    {"K-14", -14.0, 14.0, -14.0},
    {"K-20", -20.0, 20.0, -20.0},
};

// Any thread. The facts of a scale; those of K-14 for a value outside the scales.
inline const KScaleFacts* getKScaleFacts(KScale scale)
{
    return &KSCALE_FACTS[scale >= KSCALE_FULL && scale < KSCALE__count ? scale : KSCALE_14];
}

} // namespace vantor
