#pragma once

#include <cstddef>
#include <cstdint>

namespace dsp {

// Audio thread; never allocates. out[q · outStride] = Σ taps[i] · x[q + i] over i < tapCount, for
// q < count: tapCount + count − 1 samples of x are read. Uses AVX2 and FMA where the processor
// has them.
void correlate(const double x[], const double taps[], uint32_t tapCount, double out[], size_t outStride,
    uint32_t count);

// Audio thread; never allocates. The same for up to MAX_CORRELATE_PHASES tap sets of one length
// over the same samples at once (each sample read once for all of them): for p < phases,
// outs[p][q · outStride] = Σ taps[p][i] · x[q + i]. Every output is summed in the same order as
// by correlate(), so it is the same to the bit. Two or three sets use AVX-512 where the processor has it.
constexpr uint32_t MAX_CORRELATE_PHASES = 3;

// Outputs of each tap set that correlatePhases() computes together.
constexpr uint32_t CORRELATE_BLOCK = 12;

// With two or three tap sets, x must be readable up to a whole last block: tapCount − 1 values
// plus count rounded up to a multiple of CORRELATE_BLOCK (those past tapCount + count − 1 change
// no output).
void correlatePhases(const double x[], const double* const taps[], uint32_t phases, uint32_t tapCount,
    double* const outs[], size_t outStride, uint32_t count);

} // namespace dsp
