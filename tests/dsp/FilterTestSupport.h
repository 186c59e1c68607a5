#pragma once

// Helpers shared by the filter tests: steady-state response measurement.

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "dsp/Filter.h"

namespace dsp::test {

// Complex response at frequency f, measured by running cos and sin through two fresh filters
// made by make() for settle samples: in steady state y_cos + j·y_sin = H·e^(jωn).
template <class MakeFilter>
std::complex<double> measureResponse(MakeFilter make, double sampleRate, double f, uint32_t settle)
{
    auto cosFilter = make();
    auto sinFilter = make();
    const double omega = 2.0 * std::numbers::pi * f / sampleRate;
    std::vector<double> c(settle), s(settle);
    for (uint32_t n = 0; n < settle; ++n) {
        c[n] = std::cos(omega * n);
        s[n] = std::sin(omega * n);
    }
    cosFilter->process(c.data(), c.data(), settle, 1, false);
    sinFilter->process(s.data(), s.data(), settle, 1, false);
    const uint32_t last = settle - 1;
    return std::complex<double>(c[last], s[last]) * std::polar(1.0, -omega * last);
}

inline double toDb(double gain)
{
    return 20.0 * std::log10(gain);
}

} // namespace dsp::test
