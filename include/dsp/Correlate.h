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

} // namespace dsp
