#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "dsp/FirFilter.h"
#include "util/Log.h"

namespace dsp {

// Low-pass of L-fold oversampling: applied to a signal with L − 1 zeros after every sample, it
// yields the band-limited signal at L times the rate, delayed by a input samples. Taps come from
// a sinc design over 2a sample positions whose sample matrix is inverted by Gauss–Jordan
// elimination; with cutoff 1.0 that matrix is the identity and the taps a pure sinc.
template <class T, class C>
class InterpolationFilter : public FirFilter<T, C> {
public:
    // Largest taps per phase designed (the sample matrix has (2a)² entries).
    static constexpr uint32_t MAX_TAPS_PER_PHASE = 256;

    // Main thread; allocates. Factor 0 leaves the identity; unusable parameters (negative factor,
    // no taps, too many taps, a non-positive or non-finite cutoff) too, with a warning.
    InterpolationFilter(int32_t factor, uint32_t tapsPerPhase, double cutoff)
        : m_cutoff(cutoff), m_factor(factor), m_tapsPerPhase(tapsPerPhase)
    {
        design();
    }

    double getCutoff() const { return m_cutoff; }
    int32_t getFactor() const { return m_factor; }
    uint32_t getTapsPerPhase() const { return m_tapsPerPhase; }

    // Inverts the n × n matrix held as n rows in place: partial pivoting (the largest magnitude,
    // the lower row on ties), elimination below the pivots, then back substitution. A singular
    // matrix becomes all zeros.
    static void invertGaussJordan(std::vector<std::vector<double>>& s)
    {
        const size_t n = s.size();
        std::vector<std::vector<double>> inverse(n, std::vector<double>(n, 0.0));
        for (size_t i = 0; i < n; ++i) {
            inverse[i][i] = 1.0;
        }
        for (size_t m = 0; m < n; ++m) {
            size_t pivotRow = m;
            for (size_t row = m + 1; row < n; ++row) {
                if (std::fabs(s[row][m]) > std::fabs(s[pivotRow][m])) {
                    pivotRow = row;
                }
            }
            const double pivot = s[pivotRow][m];
            if (pivot == 0.0) {
                for (std::vector<double>& row : s) {
                    row.assign(n, 0.0);
                }
                return;
            }
            std::swap(s[pivotRow], s[m]);
            std::swap(inverse[pivotRow], inverse[m]);
            for (size_t c = 0; c < n; ++c) {
                s[m][c] /= pivot;
                inverse[m][c] /= pivot;
            }
            for (size_t row = m + 1; row < n; ++row) {
                const double factor = s[row][m];
                for (size_t c = 0; c < n; ++c) {
                    s[row][c] -= factor * s[m][c];
                    inverse[row][c] -= factor * inverse[m][c];
                }
            }
        }
        for (size_t j = 0; j < n; ++j) {
            for (size_t c = j + 1; c < n; ++c) {
                const double factor = s[j][c];
                for (size_t k = 0; k < n; ++k) {
                    s[j][k] -= factor * s[c][k];
                    inverse[j][k] -= factor * inverse[c][k];
                }
            }
        }
        s.swap(inverse);
    }

private:
    // sin(cπd)/(cπd) for the sample distance d, 1 when |d| < 1e−10.
    double sinc(double distance) const
    {
        if (std::fabs(distance) < 1e-10) {
            return 1.0;
        }
        const double x = m_cutoff * std::numbers::pi * distance;
        return std::sin(x) / x;
    }

    void design()
    {
        if (m_factor == 0) {
            return;
        }
        const uint64_t m = 2 * uint64_t{m_tapsPerPhase};
        if (m_factor < 0 || m_tapsPerPhase == 0 || m_tapsPerPhase > MAX_TAPS_PER_PHASE ||
            m * static_cast<uint64_t>(m_factor) + 1 > IirFilter<T, C>::MAX_COEFFICIENTS ||
            !(m_cutoff > 0.0) || !std::isfinite(m_cutoff)) {
            UTIL_LOG(util::LOG_LEVEL_WARNING)
                << "InterpolationFilter: cannot design factor " << m_factor << " with "
                << m_tapsPerPhase << " taps per phase and cutoff " << m_cutoff << ".";
            return;
        }
        const uint32_t size = static_cast<uint32_t>(m);
        const uint32_t factor = static_cast<uint32_t>(m_factor);
        const double a = m_tapsPerPhase;
        // 2.-3. Sample matrix and its inverse.
        std::vector<std::vector<double>> s(size, std::vector<double>(size));
        for (uint32_t j = 0; j < size; ++j) {
            for (uint32_t k = 0; k < size; ++k) {
                s[j][k] = sinc(std::fabs(static_cast<double>(k) - static_cast<double>(j)));
            }
        }
        invertGaussJordan(s);
        // 4.-5. Taps per row and phase, then the last tap.
        std::vector<C> taps(size * factor + 1);
        for (uint32_t r = 0; r < size; ++r) {
            for (uint32_t j = 0; j < factor; ++j) {
                double sum = 0.0;
                for (uint32_t k = 0; k < size; ++k) {
                    sum += s[r][k] * sinc(static_cast<double>(j) / factor + k - a);
                }
                taps[r * factor + j] = static_cast<C>(sum);
            }
        }
        double last = 0.0;
        for (uint32_t k = 0; k < size; ++k) {
            last += s[size - 1][k] * sinc(k - a + 1.0);
        }
        taps[size * factor] = static_cast<C>(last);
        const C denominator[] = {C(1)};
        this->setCoefficients(taps.data(), static_cast<uint32_t>(taps.size()), denominator, 1);
    }

    double m_cutoff;
    int32_t m_factor;
    uint32_t m_tapsPerPhase;
};

} // namespace dsp
