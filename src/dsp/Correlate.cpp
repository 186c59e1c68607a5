#include "dsp/Correlate.h"

#include "dsp/Lanes.h"

namespace dsp {

namespace {

// Phases tap sets over blocks of Vectors · W outputs, each sample vector loaded once for all of
// them: Phases · Vectors sums in flight, enough to cover the latency of the additions. A last,
// partial block is computed whole (x has room) and only its outputs stored.
template <class L, int Phases, int Vectors>
[[gnu::always_inline]] inline void correlateBlocks(const double x[], const double* const taps[], uint32_t tapCount,
    double* const outs[], size_t outStride, uint32_t count)
{
    using Vec = typename L::Vec;
    constexpr uint32_t W = L::WIDTH;
    constexpr uint32_t BLOCK = Vectors * W;
    static_assert(BLOCK <= CORRELATE_ROOM);
    for (uint32_t q = 0; q < count; q += BLOCK) {
        // Loops of a known count unrolled, so that the sums stay in registers.
        Vec sums[Phases][Vectors] = {};
        const double* p = x + q;
        for (uint32_t i = 0; i < tapCount; ++i) {
            Vec samples[Vectors];
#pragma GCC unroll 8
            for (int j = 0; j < Vectors; ++j) {
                samples[j] = L::load(p + i + j * W);
                // Loaded once for every multiplication that uses it (across cache lines as often).
                L::keepInRegister(samples[j]);
            }
#pragma GCC unroll 8
            for (int k = 0; k < Phases; ++k) {
                const Vec tap = L::splat(taps[k][i]);
#pragma GCC unroll 8
                for (int j = 0; j < Vectors; ++j) {
                    sums[k][j] += tap * samples[j];
                }
            }
        }
        const uint32_t outputs = count - q < BLOCK ? count - q : BLOCK;
        if (outStride == 1 && outputs == BLOCK) {
#pragma GCC unroll 8
            for (int k = 0; k < Phases; ++k) {
#pragma GCC unroll 8
                for (int j = 0; j < Vectors; ++j) {
                    L::store(outs[k] + q + j * W, sums[k][j]);
                }
            }
            continue;
        }
        // The sums through memory, in lanes of a known place.
        double values[Phases][BLOCK];
#pragma GCC unroll 8
        for (int k = 0; k < Phases; ++k) {
#pragma GCC unroll 8
            for (int j = 0; j < Vectors; ++j) {
                L::store(values[k] + j * W, sums[k][j]);
            }
        }
        for (int k = 0; k < Phases; ++k) {
            double* o = outs[k] + q * outStride;
            for (uint32_t j = 0; j < outputs; ++j) {
                o[j * outStride] = values[k][j];
            }
        }
    }
}

} // namespace

void correlate(const double x[], const double taps[], uint32_t tapCount, double out[], size_t outStride,
    uint32_t count)
{
    const double* const sets[] = {taps};
    double* const outs[] = {out};
    runVectorized([&](auto lanes) __attribute__((always_inline)) {
        correlateBlocks<decltype(lanes), 1, 4>(x, sets, tapCount, outs, outStride, count);
    });
}

void correlatePhases(const double x[], const double* const taps[], uint32_t phases, uint32_t tapCount,
    double* const outs[], size_t outStride, uint32_t count)
{
    switch (phases) {
    case 2:
        runVectorized([&](auto lanes) __attribute__((always_inline)) {
            correlateBlocks<decltype(lanes), 2, 4>(x, taps, tapCount, outs, outStride, count);
        });
        return;
    case 3:
        runVectorized([&](auto lanes) __attribute__((always_inline)) {
            correlateBlocks<decltype(lanes), 3, 3>(x, taps, tapCount, outs, outStride, count);
        });
        return;
    default:
        for (uint32_t k = 0; k < phases; ++k) {
            correlate(x, taps[k], tapCount, outs[k], outStride, count);
        }
        return;
    }
}

} // namespace dsp
