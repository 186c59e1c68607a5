#pragma once

#include <cstdint>

namespace dsp {

// Small deterministic random source: a 32-bit linear congruential generator (wrapping
// arithmetic) with uniform and Gaussian outputs. Seed 1 at construction.
class Random {
public:
    // Audio thread. Uniform in [0, 1): 15 bits of the new seed over 32768.
    double nextUniform();
    // Audio thread. Standard normal by the polar method; the second value is discarded.
    double nextGaussian();
    void setSeed(int32_t seed);
    int32_t getSeed() const;

private:
    uint32_t m_seed = 1;
};

} // namespace dsp
