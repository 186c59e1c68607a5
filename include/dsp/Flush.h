#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace dsp {

// Values below this magnitude are kept at zero in persistent state, so that decaying state never
// reaches subnormal numbers (slow on many processors) and silence reads as silence.
constexpr double FLUSH_LIMIT = 1e-30;

// x, or 0 when its magnitude is below FLUSH_LIMIT.
template <class T>
inline T flushTiny(T x)
{
    return std::fabs(x) < T(FLUSH_LIMIT) ? T(0) : x;
}

// Samples of this magnitude or more count as 0 in the meters, like non-finite ones. Below it,
// a sample upsampled or filtered with a gain under 2^8, squared and added up over 2^12 samples
// stays under 2^988, so that no sum, hold or reading overflows.
constexpr double METER_LIMIT = 0x1p480;

// x, or 0 when it is NaN, infinite or of magnitude METER_LIMIT or more: what the meters take of
// a sample.
template <class T>
inline T meterableOrZero(T x)
{
    return std::fabs(x) < T(METER_LIMIT) ? x : T(0);
}

// Audio thread. out[i] = flushTiny(meterableOrZero(in[i · stride])) for i < count; out must not
// overlap in. In vector registers at the processor's level (see Lanes.h).
void copyFiniteFlushed(const double in[], size_t stride, double out[], uint32_t count);

// Audio thread. out[i] = meterableOrZero(in[i · stride]) for i < count; out must not overlap in.
// In vector registers at the processor's level.
void copyMeterable(const double in[], size_t stride, double out[], uint32_t count);

} // namespace dsp
