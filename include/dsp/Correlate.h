#pragma once

#include <cstddef>
#include <cstdint>

namespace dsp {

// Values past the last sample that the correlations may read: they compute whole blocks of
// outputs, the last one only partly stored. Those values change no output.
constexpr uint32_t CORRELATE_ROOM = 32;

// Audio thread; never allocates. out[q · outStride] = Σ taps[i] · x[q + i] over i < tapCount, for
// q < count, summed in the order of i: tapCount + count − 1 samples of x are used, and x must be
// readable CORRELATE_ROOM values further.
void correlate(const double x[], const double taps[], uint32_t tapCount, double out[], size_t outStride,
    uint32_t count);

// Audio thread; never allocates. The same for up to MAX_CORRELATE_PHASES tap sets of one length
// over the same samples at once (each sample read once for all of them): for p < phases,
// outs[p][q · outStride] = Σ taps[p][i] · x[q + i]. Every output is summed in the same order as
// by correlate(), so it is the same to the bit.
constexpr uint32_t MAX_CORRELATE_PHASES = 3;

void correlatePhases(const double x[], const double* const taps[], uint32_t phases, uint32_t tapCount,
    double* const outs[], size_t outStride, uint32_t count);

// Tap sets of 2 · half taps that are mirror images: a pair a and b with b[i] = a[2 · half − 1 − i],
// and one set c that is its own (c[i] = c[2 · half − 1 − i]). Each takes half the
// multiplications from the sums and differences of mirrored samples.
struct MirroredTaps {
    // The pair's (a[i] + b[i]) / 2 and (a[i] − b[i]) / 2 for i < half; null without a pair.
    const double* sums = nullptr;
    const double* differences = nullptr;
    // Outputs of a and of b.
    double* pairOuts[2] = {};
    // The first half of c; null without one.
    const double* own = nullptr;
    double* ownOut = nullptr;
};

// Audio thread; never allocates. For q < count, with s[i] = x[q + i] + x[q + 2 · half − 1 − i] and
// d[i] = x[q + i] − x[q + 2 · half − 1 − i]: S = Σ sums[i] · s[i] and D = Σ differences[i] · d[i],
// each summed over i < half in that order, give the pair's outputs S + D and S − D; the own set's
// output is Σ own[i] · s[i], summed in the same order. Outputs lie outStride apart; the same to
// the bit at every vector level; x must be readable CORRELATE_ROOM values past the last sample
// used.
void correlateMirrored(const double x[], uint32_t half, const MirroredTaps& taps, size_t outStride, uint32_t count);

} // namespace dsp
