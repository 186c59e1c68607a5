#include "dsp/Correlate.h"

#include <algorithm>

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

// The mirrored sets (see correlateMirrored()) over blocks of Vectors · W outputs: the sums and
// differences of each two mirrored sample vectors, loaded once, go to every set; (Pair ? 2 : 0)
// + (Own ? 1 : 0) sums per vector in flight.
template <class L, bool Pair, bool Own, int Vectors>
[[gnu::always_inline]] inline void correlateMirroredBlocks(
    const double x[], uint32_t half, const MirroredTaps& taps, size_t outStride, uint32_t count)
{
    using Vec = typename L::Vec;
    constexpr uint32_t W = L::WIDTH;
    constexpr uint32_t BLOCK = Vectors * W;
    constexpr int SETS = (Pair ? 2 : 0) + (Own ? 1 : 0);
    static_assert(BLOCK <= CORRELATE_ROOM);
    const uint32_t last = 2 * half - 1;
    for (uint32_t q = 0; q < count; q += BLOCK) {
        Vec sums[Vectors] = {};
        Vec differences[Vectors] = {};
        Vec own[Vectors] = {};
        const double* p = x + q;
        for (uint32_t i = 0; i < half; ++i) {
            Vec u{};
            Vec v{};
            Vec c{};
            if constexpr (Pair) {
                u = L::splat(taps.sums[i]);
                v = L::splat(taps.differences[i]);
            }
            if constexpr (Own) {
                c = L::splat(taps.own[i]);
            }
#pragma GCC unroll 8
            for (int j = 0; j < Vectors; ++j) {
                Vec early = L::load(p + i + j * W);
                Vec late = L::load(p + last - i + j * W);
                // Each loaded once for the sum and the difference.
                L::keepInRegister(early);
                L::keepInRegister(late);
                const Vec s = early + late;
                if constexpr (Pair) {
                    sums[j] += u * s;
                    differences[j] += v * (early - late);
                }
                if constexpr (Own) {
                    own[j] += c * s;
                }
            }
        }
        // The outputs of the sets in order: a's, b's, c's.
        Vec results[SETS][Vectors];
        double* outs[SETS];
        int k = 0;
        if constexpr (Pair) {
#pragma GCC unroll 8
            for (int j = 0; j < Vectors; ++j) {
                results[0][j] = sums[j] + differences[j];
                results[1][j] = sums[j] - differences[j];
            }
            outs[0] = taps.pairOuts[0];
            outs[1] = taps.pairOuts[1];
            k = 2;
        }
        if constexpr (Own) {
#pragma GCC unroll 8
            for (int j = 0; j < Vectors; ++j) {
                results[k][j] = own[j];
            }
            outs[k] = taps.ownOut;
        }
        const uint32_t outputs = count - q < BLOCK ? count - q : BLOCK;
        if (outStride == 1 && outputs == BLOCK) {
#pragma GCC unroll 8
            for (int m = 0; m < SETS; ++m) {
#pragma GCC unroll 8
                for (int j = 0; j < Vectors; ++j) {
                    L::store(outs[m] + q + j * W, results[m][j]);
                }
            }
            continue;
        }
        double values[SETS][BLOCK];
#pragma GCC unroll 8
        for (int m = 0; m < SETS; ++m) {
#pragma GCC unroll 8
            for (int j = 0; j < Vectors; ++j) {
                L::store(values[m] + j * W, results[m][j]);
            }
        }
        for (int m = 0; m < SETS; ++m) {
            double* o = outs[m] + q * outStride;
            for (uint32_t j = 0; j < outputs; ++j) {
                o[j * outStride] = values[m][j];
            }
        }
    }
}

// Vectors per block: enough sums in flight for the additions' latency, within the registers
// (16 below AVX-512, 32 with it).
template <class L, bool Pair, bool Own>
constexpr int MIRRORED_VECTORS = L::WIDTH == 8 ? 4 : Pair && Own ? 3 : 4;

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

void correlateMirrored(const double x[], uint32_t half, const MirroredTaps& taps, size_t outStride, uint32_t count)
{
    const bool pair = taps.sums != nullptr;
    const bool own = taps.own != nullptr;
    runVectorized([&](auto lanes) __attribute__((always_inline)) {
        using L = decltype(lanes);
        if (pair && own) {
            constexpr int VECTORS = MIRRORED_VECTORS<L, true, true>;
            constexpr uint32_t BLOCK = VECTORS * L::WIDTH;
            if constexpr (VECTORS == 3) {
                // Blocks of 3 vectors leave one or two at a host's usual lengths (powers of two):
                // those in one block of their own, each block costing its start and stores.
                const uint32_t whole = std::min(count, (count + L::WIDTH - 1) / L::WIDTH / 3 * BLOCK);
                correlateMirroredBlocks<L, true, true, VECTORS>(x, half, taps, outStride, whole);
                if (whole < count) {
                    const size_t skip = whole * outStride;
                    MirroredTaps rest = taps;
                    rest.pairOuts[0] += skip;
                    rest.pairOuts[1] += skip;
                    rest.ownOut += skip;
                    if (count - whole > L::WIDTH) {
                        correlateMirroredBlocks<L, true, true, 2>(x + whole, half, rest, outStride, count - whole);
                    } else {
                        correlateMirroredBlocks<L, true, true, 1>(x + whole, half, rest, outStride, count - whole);
                    }
                }
            } else {
                correlateMirroredBlocks<L, true, true, VECTORS>(x, half, taps, outStride, count);
            }
        } else if (pair) {
            correlateMirroredBlocks<L, true, false, MIRRORED_VECTORS<L, true, false>>(x, half, taps, outStride, count);
        } else if (own) {
            correlateMirroredBlocks<L, false, true, MIRRORED_VECTORS<L, false, true>>(x, half, taps, outStride, count);
        }
    });
}

} // namespace dsp
