#include "dsp/Flush.h"

#include "dsp/WideVectors.h"

namespace dsp {

namespace {

typedef double WideVec __attribute__((vector_size(64), may_alias, aligned(alignof(double))));
typedef long long WideMask __attribute__((vector_size(64), may_alias, aligned(alignof(double))));

#define WIDE_TARGET __attribute__((target("arch=x86-64-v4")))

// Eight samples at a time for strides 1 and 2 (interleaved stereo): the same values, the
// comparisons false for NaN. The last group of stride 2 is left to the caller, so that no read
// passes the last sample. Returns the samples done.
WIDE_TARGET uint32_t copyWide(const double in[], size_t stride, double out[], uint32_t count)
{
    const WideVec limit = WideVec{} + FLUSH_LIMIT;
    const WideVec largest = WideVec{} + METER_LIMIT;
    const WideMask magnitude = WideMask{} + 0x7FFFFFFFFFFFFFFFLL;
    const auto usable = [&](WideVec x) __attribute__((always_inline)) WIDE_TARGET {
        const WideVec size = reinterpret_cast<WideVec>(reinterpret_cast<WideMask>(x) & magnitude);
        return ((size >= limit) & (size < largest)) ? x : WideVec{};
    };
    uint32_t i = 0;
    if (stride == 1) {
        for (; i + 8 <= count; i += 8) {
            *reinterpret_cast<WideVec*>(out + i) = usable(*reinterpret_cast<const WideVec*>(in + i));
        }
    } else if (stride == 2) {
        for (; i + 8 < count; i += 8) {
            const WideVec a = *reinterpret_cast<const WideVec*>(in + 2 * i);
            const WideVec b = *reinterpret_cast<const WideVec*>(in + 2 * i + 8);
#if defined(__clang__)
            const WideVec x = __builtin_shufflevector(a, b, 0, 2, 4, 6, 8, 10, 12, 14);
#else
            const WideVec x = __builtin_shuffle(a, b, WideMask{0, 2, 4, 6, 8, 10, 12, 14});
#endif
            *reinterpret_cast<WideVec*>(out + i) = usable(x);
        }
    }
    return i;
}

#undef WIDE_TARGET

} // namespace

void copyFiniteFlushed(const double in[], size_t stride, double out[], uint32_t count)
{
    uint32_t i = wideVectorsUsable() ? copyWide(in, stride, out, count) : 0;
    for (; i < count; ++i) {
        out[i] = flushTiny(meterableOrZero(in[i * stride]));
    }
}

} // namespace dsp
