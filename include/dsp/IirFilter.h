#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

#include "dsp/AppleConvolver.h"
#include "dsp/Convolver.h"
#include "dsp/FftConvolver.h"
#include "dsp/Filter.h"
#include "dsp/Flush.h"
#include "dsp/ZeroPoleGain.h"
#include "util/Log.h"

namespace dsp {

// A filter with numerator b and denominator a in z⁻¹: the numerator runs through a convolver,
// then the denominator as a recursion over past outputs, y = x − Σ a[i]·y[n − i].
// A new filter passes its input through.
template <class T, class C>
class IirFilter : public Filter<T> {
public:
    // Largest numerator or denominator accepted.
    static constexpr uint32_t MAX_COEFFICIENTS = 65536;
    // Numerators longer than this run through FFT convolution.
    static constexpr uint32_t MAX_DIRECT_TAPS = 32;
    // Samples per convolver block.
    static constexpr uint32_t BLOCK_LENGTH = 4096;

    explicit IirFilter(double sampleRate = 0.0) : m_sampleRate(sampleRate) {}
    IirFilter(const IirFilter&) = delete;
    IirFilter& operator=(const IirFilter&) = delete;
    ~IirFilter() override = default;

    void process(const T in[], T out[], uint32_t count, uint32_t stride, bool flush) override
    {
        if (in == nullptr || out == nullptr || count == 0) {
            return;
        }
        const size_t step = stride;
        if (m_convolver) {
            m_convolver->process(in, out, count, stride, flush);
        } else if (in != out) {
            for (uint32_t i = 0; i < count; ++i) {
                out[i * step] = in[i * step];
            }
        }
        const uint32_t n = m_denominatorCount;
        if (n <= 1) {
            return;
        }
        uint32_t index = m_stateIndex;
        for (uint32_t s = 0; s < count; ++s) {
            T y = out[s * step];
            for (uint32_t i = 1; i < n; ++i) {
                const uint32_t at = index + i < n ? index + i : index + i - n;
                y -= m_denominator[i] * m_state[at];
            }
            m_state[index] = y;
            // Once the whole recursion is tiny, it is zeroed at once: zeroing single values of
            // a slow oscillation at its zero crossings would feed it instead.
            if (std::fabs(y) < T(FLUSH_LIMIT)) {
                if (++m_tinyRun == n - 1) {
                    std::fill(m_state.begin(), m_state.end(), T(0));
                    y = T(0);
                }
            } else {
                m_tinyRun = 0;
            }
            out[s * step] = y;
            index = index == 0 ? n - 1 : index - 1;
        }
        m_stateIndex = index;
    }

    void reset() override
    {
        if (m_convolver) {
            m_convolver->reset();
        }
        std::fill(m_state.begin(), m_state.end(), T(0));
        m_stateIndex = 0;
        m_tinyRun = 0;
    }

    // Step-down test: each reflection coefficient must lie strictly inside the unit circle.
    bool isStable() const override
    {
        std::vector<double> a(m_denominator.begin(), m_denominator.end());
        for (size_t order = a.size() - 1; order > 0; --order) {
            const double k = a[order] / a[0];
            if (!(std::fabs(k) < 1.0)) {
                return false;
            }
            std::vector<double> lower(order);
            for (size_t i = 0; i < order; ++i) {
                lower[i] = (a[i] - k * a[order - i]) / (1.0 - k * k);
            }
            a.swap(lower);
        }
        return std::isfinite(a[0]) && a[0] != 0.0;
    }

    // Main thread; allocates. Stores b = Re(numerator / denominator[0]) and
    // a = Re(denominator / denominator[0]), picks a convolver and clears the recursion state.
    // Empty, oversized, non-finite or zero-led sets are refused with a warning.
    virtual void setCoefficients(const std::complex<C> numerator[], uint32_t numeratorCount,
        const std::complex<C> denominator[], uint32_t denominatorCount)
    {
        if (numerator == nullptr || denominator == nullptr || numeratorCount == 0 ||
            denominatorCount == 0 || numeratorCount > MAX_COEFFICIENTS ||
            denominatorCount > MAX_COEFFICIENTS) {
            UTIL_LOG(util::LOG_LEVEL_WARNING)
                << "IirFilter: ignoring coefficients: " << numeratorCount << " and "
                << denominatorCount << " coefficients (1 to " << MAX_COEFFICIENTS << " each).";
            return;
        }
        const std::complex<C> lead = denominator[0];
        std::vector<C> b(numeratorCount);
        std::vector<C> a(denominatorCount);
        bool finite = lead != std::complex<C>(0);
        for (uint32_t i = 0; i < numeratorCount && finite; ++i) {
            b[i] = (numerator[i] / lead).real();
            finite = std::isfinite(b[i]);
        }
        for (uint32_t i = 0; i < denominatorCount && finite; ++i) {
            a[i] = (denominator[i] / lead).real();
            finite = std::isfinite(a[i]);
        }
        if (!finite) {
            UTIL_LOG(util::LOG_LEVEL_WARNING)
                << "IirFilter: ignoring coefficients that are not finite after normalisation.";
            return;
        }
        m_numerator.swap(b);
        m_denominator.swap(a);
        m_numeratorCount = numeratorCount;
        m_denominatorCount = denominatorCount;
        m_convolver.reset();
        if (numeratorCount == 1 && denominatorCount == 1 && m_numerator[0] == C(1)) {
            // Pass-through: no convolver.
        } else if (numeratorCount > MAX_DIRECT_TAPS) {
            m_convolver = std::make_unique<FftConvolver<T, C>>(m_numerator.data(), numeratorCount, BLOCK_LENGTH);
        } else {
            m_convolver = std::make_unique<AppleConvolver<T, C>>(m_numerator.data(), numeratorCount, BLOCK_LENGTH);
        }
        m_state.assign(denominatorCount, T(0));
        m_tinyRun = 0;
        if (m_stateIndex >= denominatorCount) {
            m_stateIndex = 0;
        }
    }

    // Main thread; allocates. The same with real coefficients.
    virtual void setCoefficients(const C numerator[], uint32_t numeratorCount, const C denominator[],
        uint32_t denominatorCount)
    {
        const auto toComplex = [](const C values[], uint32_t count) {
            std::vector<std::complex<C>> result;
            if (values != nullptr && count <= MAX_COEFFICIENTS) {
                result.assign(values, values + count);
            }
            return result;
        };
        const std::vector<std::complex<C>> b = toComplex(numerator, numeratorCount);
        const std::vector<std::complex<C>> a = toComplex(denominator, denominatorCount);
        setCoefficients(b.empty() ? nullptr : b.data(), numeratorCount, a.empty() ? nullptr : a.data(),
            denominatorCount);
    }

    // Main thread; allocates. Expands g·Π(1 − z_k·z⁻¹) and Π(1 − p_k·z⁻¹) and sets them.
    virtual void setZeroPoleGain(const ZeroPoleGain& zpk)
    {
        if (zpk.zeros.size() >= MAX_COEFFICIENTS || zpk.poles.size() >= MAX_COEFFICIENTS) {
            UTIL_LOG(util::LOG_LEVEL_WARNING)
                << "IirFilter: ignoring " << zpk.zeros.size() << " zeros and " << zpk.poles.size()
                << " poles (at most " << MAX_COEFFICIENTS - 1 << " each).";
            return;
        }
        std::vector<std::complex<C>> b = expand(zpk.zeros);
        for (std::complex<C>& value : b) {
            value *= std::complex<C>(zpk.gain);
        }
        const std::vector<std::complex<C>> a = expand(zpk.poles);
        setCoefficients(b.data(), static_cast<uint32_t>(b.size()), a.data(), static_cast<uint32_t>(a.size()));
    }

    double getSampleRate() const { return m_sampleRate; }
    const C* getNumerator() const { return m_numerator.data(); }
    uint32_t getNumeratorCount() const { return m_numeratorCount; }
    const C* getDenominator() const { return m_denominator.data(); }
    uint32_t getDenominatorCount() const { return m_denominatorCount; }
    // The numerator's convolver; null while the numerator is the single coefficient 1.
    const Convolver<T, C>* getConvolver() const { return m_convolver.get(); }

protected:
    // Coefficients of Π(1 − r_k·z⁻¹), the coefficient of z⁻ⁱ at index i.
    static std::vector<std::complex<C>> expand(const std::vector<std::complex<double>>& roots)
    {
        std::vector<std::complex<C>> poly(roots.size() + 1, std::complex<C>(0));
        poly[0] = std::complex<C>(1);
        for (size_t k = 0; k < roots.size(); ++k) {
            const std::complex<C> root(roots[k]);
            for (size_t i = k + 1; i > 0; --i) {
                poly[i] -= root * poly[i - 1];
            }
        }
        return poly;
    }

    double m_sampleRate;

private:
    std::unique_ptr<Convolver<T, C>> m_convolver;
    std::vector<C> m_numerator{C(1)};
    std::vector<C> m_denominator{C(1)};
    std::vector<T> m_state{T(0)};
    uint32_t m_numeratorCount = 1;
    uint32_t m_denominatorCount = 1;
    uint32_t m_stateIndex = 0;
    // Consecutive outputs below the flush limit.
    uint32_t m_tinyRun = 0;
};

} // namespace dsp
