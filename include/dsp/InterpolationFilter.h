#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

#include "dsp/FirFilter.h"
#include "dsp/PolyphaseUpsampler.h"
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
    // Input samples that upsample() takes per pass.
    static constexpr uint32_t UPSAMPLE_CHUNK = PolyphaseUpsampler::CHUNK;

    // Main thread; allocates. Factor 0 leaves the identity; unusable parameters (negative factor,
    // no taps, too many taps, a non-positive or non-finite cutoff) too, with a warning.
    InterpolationFilter(int32_t factor, uint32_t tapsPerPhase, double cutoff)
        : m_cutoff(cutoff), m_factor(factor), m_tapsPerPhase(tapsPerPhase)
    {
        const std::vector<C> taps = designTaps(factor, tapsPerPhase, cutoff);
        if (!taps.empty()) {
            const C denominator[] = {C(1)};
            this->setCoefficients(taps.data(), static_cast<uint32_t>(taps.size()), denominator, 1);
        }
        buildPhases();
    }

    // Main thread; allocates the first time only. The phases of the design, made once for the
    // whole process and shared read-only (see PolyphaseUpsampler); null for unusable parameters.
    static std::shared_ptr<const PolyphaseUpsampler::Design> sharedDesign(
        int32_t factor, uint32_t tapsPerPhase, double cutoff)
        requires(std::is_same_v<C, double>)
    {
        if (factor <= 0) {
            return nullptr;
        }
        return PolyphaseUpsampler::sharedDesign(static_cast<uint32_t>(factor), tapsPerPhase, cutoff,
            [=] { return designTaps(factor, tapsPerPhase, cutoff); });
    }

    using IirFilter<T, C>::setCoefficients;

    // Main thread; allocates. New coefficients also give upsample() its phases.
    void setCoefficients(const std::complex<C> numerator[], uint32_t numeratorCount,
        const std::complex<C> denominator[], uint32_t denominatorCount) override
    {
        IirFilter<T, C>::setCoefficients(numerator, numeratorCount, denominator, denominatorCount);
        buildPhases();
    }

    // Clears the memory of process() and of upsample().
    void reset() override
    {
        IirFilter<T, C>::reset();
        m_upsampler.reset();
    }

    // Audio thread; never allocates. What process() gives for the count samples (stride apart)
    // each followed by factor − 1 zeros: count · factor values, written contiguously to out (which
    // must not overlap in). Computed phase by phase from the samples alone; keeps its own memory
    // of past samples, apart from that of process(). Nothing for a factor below 1.
    void upsample(const T in[], T out[], uint32_t count, uint32_t stride)
        requires(std::is_same_v<T, double> && std::is_same_v<C, double>)
    {
        const size_t factor = m_factor > 0 ? static_cast<size_t>(m_factor) : 0;
        if (in == nullptr || out == nullptr || factor == 0) {
            return;
        }
        if (this->getDenominatorCount() > 1) {
            // Not a finite impulse response: zero-stuff and filter.
            const size_t step = stride;
            std::fill_n(out, count * factor, T(0));
            for (uint32_t i = 0; i < count; ++i) {
                out[i * factor] = in[i * step];
            }
            this->process(out, out, static_cast<uint32_t>(count * factor), 1, false);
            return;
        }
        m_upsampler.upsample(in, out, count, stride);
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
    // Main thread; allocates. The upsampler's phases of the coefficients.
    void buildPhases()
    {
        if constexpr (std::is_same_v<T, double> && std::is_same_v<C, double>) {
            const uint32_t factor = m_factor > 0 ? static_cast<uint32_t>(m_factor) : 0;
            m_upsampler = PolyphaseUpsampler(
                factor > 0 ? PolyphaseUpsampler::makeDesign(this->getNumerator(), this->getNumeratorCount(), factor)
                           : nullptr);
        }
    }

    // The taps of a design: none for factor 0 and for unusable parameters (with a warning).
    static std::vector<C> designTaps(int32_t designFactor, uint32_t tapsPerPhase, double cutoff)
    {
        if (designFactor == 0) {
            return {};
        }
        const uint64_t m = 2 * uint64_t{tapsPerPhase};
        if (designFactor < 0 || tapsPerPhase == 0 || tapsPerPhase > MAX_TAPS_PER_PHASE ||
            m * static_cast<uint64_t>(designFactor) + 1 > IirFilter<T, C>::MAX_COEFFICIENTS || !(cutoff > 0.0) ||
            !std::isfinite(cutoff)) {
            UTIL_LOG(util::LOG_LEVEL_WARNING)
                << "InterpolationFilter: cannot design factor " << designFactor << " with " << tapsPerPhase
                << " taps per phase and cutoff " << cutoff << ".";
            return {};
        }
        // sin(cπd)/(cπd) for the sample distance d, 1 when |d| < 1e−10.
        const auto sinc = [cutoff](double distance) {
            if (std::fabs(distance) < 1e-10) {
                return 1.0;
            }
            const double x = cutoff * std::numbers::pi * distance;
            return std::sin(x) / x;
        };
        const uint32_t size = static_cast<uint32_t>(m);
        const uint32_t factor = static_cast<uint32_t>(designFactor);
        const double a = tapsPerPhase;
        // 2.-3. Sample matrix and its inverse.
        std::vector<std::vector<double>> s(size, std::vector<double>(size));
        for (uint32_t j = 0; j < size; ++j) {
            for (uint32_t k = 0; k < size; ++k) {
                s[j][k] = sinc(std::fabs(static_cast<double>(k) - static_cast<double>(j)));
            }
        }
        invertGaussJordan(s);
        // 4.-5. Taps per row and phase, the last tap among them. The taps are symmetric,
        // h[n] = h[M·L − n] (the inverse of the symmetric Toeplitz matrix is symmetric about both
        // diagonals; the last tap mirrors the first): the first half is computed and mirrored, so
        // that mirrored taps are equal to the bit and the upsampler can sum mirrored samples
        // first (see PolyphaseUpsampler).
        const uint32_t last = size * factor;
        std::vector<C> taps(last + 1);
        for (uint32_t n = 0; 2 * n <= last; ++n) {
            const uint32_t r = n / factor;
            const uint32_t j = n % factor;
            double sum = 0.0;
            for (uint32_t k = 0; k < size; ++k) {
                // j/L + k − a as one rounding of a whole number over L.
                sum += s[r][k] * sinc((j + (k - a) * factor) / factor);
            }
            taps[n] = static_cast<C>(sum);
            taps[last - n] = static_cast<C>(sum);
        }
        return taps;
    }

    double m_cutoff;
    int32_t m_factor;
    uint32_t m_tapsPerPhase;
    PolyphaseUpsampler m_upsampler;
};

} // namespace dsp
