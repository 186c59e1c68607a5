#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

#include "dsp/Correlate.h"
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
    // Input samples that upsample() takes per pass.
    static constexpr uint32_t UPSAMPLE_CHUNK = 1024;
    // A phase whose taps are one 1.0 and others whose magnitudes add up to no more than this runs
    // as a pure delay (phase 0 of the sinc, whose other taps are sin(kπ)/(kπ), about 1e−17).
    static constexpr double DELAY_TOLERANCE = 1e-13;

    // Main thread; allocates. Factor 0 leaves the identity; unusable parameters (negative factor,
    // no taps, too many taps, a non-positive or non-finite cutoff) too, with a warning.
    InterpolationFilter(int32_t factor, uint32_t tapsPerPhase, double cutoff)
        : m_cutoff(cutoff), m_factor(factor), m_tapsPerPhase(tapsPerPhase)
    {
        design();
        buildPhases();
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
        std::fill_n(m_input.begin(), m_history, T(0));
    }

    // Audio thread; never allocates. What process() gives for the count samples (stride apart)
    // each followed by factor − 1 zeros: count · factor values, written contiguously to out (which
    // must not overlap in). Computed phase by phase from the samples alone; keeps its own memory
    // of past samples, apart from that of process(). Nothing for a factor below 1.
    void upsample(const T in[], T out[], uint32_t count, uint32_t stride)
    {
        const size_t factor = m_phases.size();
        if (in == nullptr || out == nullptr || factor == 0) {
            return;
        }
        const size_t step = stride;
        if (this->getDenominatorCount() > 1) {
            // Not a finite impulse response: zero-stuff and filter.
            std::fill_n(out, count * factor, T(0));
            for (uint32_t i = 0; i < count; ++i) {
                out[i * factor] = in[i * step];
            }
            this->process(out, out, static_cast<uint32_t>(count * factor), 1, false);
            return;
        }
        for (uint32_t done = 0; done < count;) {
            const uint32_t n = std::min(UPSAMPLE_CHUNK, count - done);
            T* samples = m_input.data() + m_history;
            for (uint32_t i = 0; i < n; ++i) {
                samples[i] = in[(done + i) * step];
            }
            T* block = out + done * factor;
            if constexpr (std::is_same_v<T, double> && std::is_same_v<C, double>) {
                // Phases of one length together, a few at a time; delays and others alone.
                const double* taps[MAX_CORRELATE_PHASES];
                double* outs[MAX_CORRELATE_PHASES];
                uint32_t together = 0;
                const size_t length = m_phases.back().reversed.size();
                for (size_t p = 0; p < factor; ++p) {
                    const Phase& phase = m_phases[p];
                    if (phase.delay >= 0 || phase.reversed.size() != length || length == 0) {
                        upsamplePhase(phase, samples, block + p, factor, n);
                        continue;
                    }
                    taps[together] = phase.reversed.data();
                    outs[together] = block + p;
                    if (++together == MAX_CORRELATE_PHASES || p + 1 == factor) {
                        correlatePhases(samples - (length - 1), taps, together, static_cast<uint32_t>(length), outs,
                            factor, n);
                        together = 0;
                    }
                }
                if (together > 0) {
                    correlatePhases(samples - (length - 1), taps, together, static_cast<uint32_t>(length), outs,
                        factor, n);
                }
            } else {
                for (size_t p = 0; p < factor; ++p) {
                    upsamplePhase(m_phases[p], samples, block + p, factor, n);
                }
            }
            std::copy_n(m_input.begin() + n, m_history, m_input.begin());
            done += n;
        }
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
    // The taps h[p + jL] of one output phase p, which give y[qL + p] = Σ h[p + jL]·x[q − j].
    struct Phase {
        // Reversed: reversed[i] multiplies x[q − (count − 1) + i].
        std::vector<C> reversed;
        // j of the single 1.0 tap when the phase is a pure delay, else −1.
        int64_t delay = -1;
    };

    // Main thread; allocates. Splits the numerator into the factor's phases.
    void buildPhases()
    {
        m_phases.clear();
        const uint32_t factor = m_factor > 0 ? static_cast<uint32_t>(m_factor) : 0;
        const C* taps = this->getNumerator();
        const uint32_t tapCount = this->getNumeratorCount();
        size_t longest = 1;
        for (uint32_t p = 0; p < factor; ++p) {
            Phase phase;
            for (uint32_t at = p; at < tapCount; at += factor) {
                phase.reversed.insert(phase.reversed.begin(), taps[at]);
            }
            const size_t length = phase.reversed.size();
            for (size_t j = 0; j < length; ++j) {
                if (phase.reversed[length - 1 - j] != C(1)) {
                    continue;
                }
                double others = 0.0;
                for (size_t i = 0; i < length; ++i) {
                    others += i == length - 1 - j ? 0.0 : std::fabs(static_cast<double>(phase.reversed[i]));
                }
                if (others <= DELAY_TOLERANCE) {
                    phase.delay = static_cast<int64_t>(j);
                }
                break;
            }
            longest = std::max(longest, length);
            m_phases.push_back(std::move(phase));
        }
        m_history = longest - 1;
        // Room after the chunk for the correlations.
        m_input.assign(m_history + UPSAMPLE_CHUNK + CORRELATE_ROOM, T(0));
    }

    // One phase's outputs for the n samples at x (the history lies before them), factor apart.
    void upsamplePhase(const Phase& phase, const T x[], T out[], size_t factor, uint32_t n) const
    {
        const size_t length = phase.reversed.size();
        if (phase.delay >= 0) {
            const T* from = x - phase.delay;
            for (uint32_t q = 0; q < n; ++q) {
                out[q * factor] = from[q];
            }
        } else if (length == 0) {
            for (uint32_t q = 0; q < n; ++q) {
                out[q * factor] = T(0);
            }
        } else if constexpr (std::is_same_v<T, double> && std::is_same_v<C, double>) {
            correlate(x - (length - 1), phase.reversed.data(), static_cast<uint32_t>(length), out, factor, n);
        } else {
            const T* first = x - (length - 1);
            for (uint32_t q = 0; q < n; ++q) {
                T sum = T(0);
                for (size_t i = 0; i < length; ++i) {
                    sum += phase.reversed[i] * first[q + i];
                }
                out[q * factor] = sum;
            }
        }
    }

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
    std::vector<Phase> m_phases;
    // The last m_history samples given to upsample(), then room for one chunk.
    size_t m_history = 0;
    std::vector<T> m_input;
};

} // namespace dsp
