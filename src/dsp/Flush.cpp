#include "dsp/Flush.h"

#include "dsp/Lanes.h"

namespace dsp {

namespace {

// A register of samples at a time for strides 1 and 2 (interleaved stereo): the same values, the
// NaN, infinities and those of METER_LIMIT or more as 0, with Flushed those below FLUSH_LIMIT
// too. The last register of stride 2 is left to the scalar loop, so that no read passes the last
// sample.
template <bool Flushed>
void copyUsable(const double in[], size_t stride, double out[], uint32_t count)
{
    const uint32_t done = runVectorized([&](auto lanes) __attribute__((always_inline)) {
        using L = decltype(lanes);
        using Vec = typename L::Vec;
        constexpr uint32_t W = L::WIDTH;
        const Vec limit = L::splat(FLUSH_LIMIT);
        const Vec largest = L::splat(METER_LIMIT);
        const auto usable = [&](Vec x) __attribute__((always_inline)) {
            if constexpr (Flushed) {
                return (~L::magnitudeBelow(x, limit) & L::magnitudeBelow(x, largest)) ? x : Vec{};
            } else {
                (void)limit;
                return L::magnitudeBelow(x, largest) ? x : Vec{};
            }
        };
        uint32_t i = 0;
        if (stride == 1) {
            for (; i + W <= count; i += W) {
                L::store(out + i, usable(L::load(in + i)));
            }
        } else if (stride == 2) {
            for (; i + W < count; i += W) {
                L::store(out + i, usable(L::evens(L::load(in + 2 * i), L::load(in + 2 * i + W))));
            }
        }
        return i;
    });
    for (uint32_t i = done; i < count; ++i) {
        out[i] = Flushed ? flushTiny(meterableOrZero(in[i * stride])) : meterableOrZero(in[i * stride]);
    }
}

} // namespace

void copyFiniteFlushed(const double in[], size_t stride, double out[], uint32_t count)
{
    copyUsable<true>(in, stride, out, count);
}

void copyMeterable(const double in[], size_t stride, double out[], uint32_t count)
{
    copyUsable<false>(in, stride, out, count);
}

} // namespace dsp
