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

// x, or 0 when it is NaN or infinite: what the meters take of a non-finite sample.
template <class T>
inline T finiteOrZero(T x)
{
    return std::isfinite(x) ? x : T(0);
}

// Audio thread. out[i] = flushTiny(finiteOrZero(in[i · stride])) for i < count; out must not
// overlap in. Uses AVX-512 where the processor has it.
void copyFiniteFlushed(const double in[], size_t stride, double out[], uint32_t count);

} // namespace dsp
