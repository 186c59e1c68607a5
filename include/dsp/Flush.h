#pragma once

#include <cmath>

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

} // namespace dsp
