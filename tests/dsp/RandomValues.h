#pragma once

// Reproducible test input: uniform values in [-1, 1) from a seeded engine.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace dsp::test {

inline std::vector<double> randomValues(size_t n, uint32_t seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> values(n);
    for (double& value : values) {
        value = dist(engine);
    }
    return values;
}

} // namespace dsp::test
