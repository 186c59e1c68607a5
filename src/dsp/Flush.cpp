#include "dsp/Flush.h"

#include "dsp/Lanes.h"

namespace dsp {

namespace {

// A register of samples at a time for strides 1 and 2 (interleaved stereo): the same values, the
// NaN, infinities and those of METER_LIMIT or more as 0, with Flushed those below FLUSH_LIMIT
// too. No read passes the last sample.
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
        if (count < W) {
            return i;
        }
        // The last register ends at the last sample, over values already done (the same again):
        // a short block has no scalar tail.
        const uint32_t last = count - W;
        if (stride == 1) {
            for (; i < last; i += W) {
                L::store(out + i, usable(L::load(in + i)));
            }
            L::store(out + last, usable(L::load(in + last)));
            return count;
        } else if (stride == 2) {
            for (; i < last; i += W) {
                L::store(out + i, usable(L::evens(L::load(in + 2 * i), L::load(in + 2 * i + W))));
            }
            L::store(out + last, usable(L::evensEndingAt(L::load(in + 2 * last), L::load(in + 2 * last + W - 1))));
            return count;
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
