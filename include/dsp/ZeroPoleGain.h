#pragma once

#include <complex>
#include <vector>

namespace dsp {

// A transfer function as g · Π(1 − z_k·z⁻¹) / Π(1 − p_k·z⁻¹).
struct ZeroPoleGain {
    std::vector<std::complex<double>> zeros;
    std::vector<std::complex<double>> poles;
    std::complex<double> gain{1.0, 0.0};
};

} // namespace dsp
