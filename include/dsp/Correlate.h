#pragma once

#include <cstddef>
#include <cstdint>

namespace dsp {

// Audio thread; never allocates. out[q · outStride] = Σ taps[i] · x[q + i] over i < tapCount, for
// q < count: tapCount + count − 1 samples of x are read. Uses AVX2 and FMA where the processor
// has them.
void correlate(const double x[], const double taps[], uint32_t tapCount, double out[], size_t outStride,
    uint32_t count);

} // namespace dsp
