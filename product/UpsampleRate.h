#pragma once

#include <cstdint>

namespace vantor {

// Upsampling of the peak meter: the factor is the value + 1.
// X(NAME, VALUE) per rate, in order: the enumeration and the scripts' array vantor.UPSAMPLE_RATE
// (vantor.i) are made from this list.
#define VANTOR_UPSAMPLE_RATES(X) \
    X(UPSAMPLE_RATE_1, 0) \
    X(UPSAMPLE_RATE_2, 1) \
    X(UPSAMPLE_RATE_3, 2) \
    X(UPSAMPLE_RATE_4, 3)

enum UpsampleRate : int32_t {
#define VANTOR_ENUMERATOR(name, value) name = value,
    VANTOR_UPSAMPLE_RATES(VANTOR_ENUMERATOR)
#undef VANTOR_ENUMERATOR
    UPSAMPLE_RATE__count,
};

// Any thread. The label of a rate, its factor ("1" to "4"), as the host and the editor show it;
// null for a value outside the rates.
inline const char* getUpsampleRateLabel(UpsampleRate rate)
{
    constexpr const char* LABELS[UPSAMPLE_RATE__count] = {"1", "2", "3", "4"};
    return rate >= UPSAMPLE_RATE_1 && rate < UPSAMPLE_RATE__count ? LABELS[rate] : nullptr;
}

} // namespace vantor
