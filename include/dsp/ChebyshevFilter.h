#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

#include "dsp/Flush.h"
#include "dsp/IirFilter.h"
#include "dsp/SectionCascade.h"
#include "dsp/ZeroPoleGain.h"
#include "util/Log.h"

namespace dsp {

enum FilterType : int32_t {
    FILTER_TYPE_HIGH_PASS = 0,
    FILTER_TYPE_LOW_PASS = 1,
};

// Chebyshev type I low-pass or high-pass, designed by the bilinear transform with pre-warping.
// The design is stored as coefficients like any filter, but runs as a cascade of first- and
// second-order sections whose zeros stay exactly at DC or Nyquist, which keeps it exact and
// stable at every sample rate. A design whose cutoff is not safely below Nyquist (at most
// MAX_CUTOFF_RATIO of the sample rate) or that is not stable is not used: the filter then stays
// the identity and isDesigned() answers false, so that users skip it.
template <class T, class C>
class ChebyshevFilter : public IirFilter<T, C> {
public:
    // Highest cutoff, as a fraction of the sample rate, that is designed (44.1 kHz still takes a
    // 20 kHz cutoff).
    static constexpr double MAX_CUTOFF_RATIO = 0.46;
    static constexpr uint32_t MAX_ORDER = 32;

    // Main thread; allocates. Designs at once.
    ChebyshevFilter(uint32_t order, int32_t type, double sampleRate, double cutoff, double rippleDb)
        : IirFilter<T, C>(sampleRate), m_cutoff(cutoff), m_ripple(rippleDb), m_order(order), m_type(type)
    {
        design();
    }

    // Whether the design is in use; false leaves the filter passing its input through.
    bool isDesigned() const { return m_designed; }
    double getCutoff() const { return m_cutoff; }
    double getRipple() const { return m_ripple; }
    uint32_t getOrder() const { return m_order; }
    int32_t getType() const { return m_type; }

    void process(const T in[], T out[], uint32_t count, uint32_t stride, bool flush) override
    {
        if (!m_designed) {
            IirFilter<T, C>::process(in, out, count, stride, flush);
            return;
        }
        if (in == nullptr || out == nullptr) {
            return;
        }
        const size_t step = stride;
        const C sign = m_type == FILTER_TYPE_LOW_PASS ? C(1) : C(-1);
        for (uint32_t s = 0; s < count; ++s) {
            T x = m_gain * in[s * step];
            for (Section& section : m_sections) {
                T y;
                if (section.secondOrder) {
                    // (1 ± z⁻¹)²: exact for constant input at the zeros' frequency.
                    // The term of the previous output last: the shortest chain from one output to
                    // the next.
                    y = (x + sign * 2 * section.x1) + section.x2 - section.a2 * section.y2 -
                        section.a1 * section.y1;
                    // Zero the recursion only when all of it is tiny: zeroing one value of a
                    // slow oscillation at its zero crossing would feed it instead.
                    if (std::fabs(y) < T(FLUSH_LIMIT) && std::fabs(section.y1) < T(FLUSH_LIMIT)) {
                        y = T(0);
                        section.y1 = T(0);
                    }
                    section.x2 = section.x1;
                    section.y2 = section.y1;
                } else {
                    y = flushTiny(x + sign * section.x1 - section.a1 * section.y1);
                }
                section.x1 = x;
                section.y1 = y;
                x = y;
            }
            out[s * step] = x;
        }
    }

    void reset() override
    {
        IirFilter<T, C>::reset();
        for (Section& section : m_sections) {
            section.x1 = section.x2 = section.y1 = section.y2 = T(0);
        }
    }

    bool isStable() const override
    {
        if (!m_designed) {
            return IirFilter<T, C>::isStable();
        }
        for (const Section& section : m_sections) {
            if (!sectionIsStable(section)) {
                return false;
            }
        }
        return true;
    }

    // Main thread. Appends the design's sections after those already in lanes, the filter's gain
    // on the first, with cleared state; false (lanes unchanged) without a design or room.
    bool appendSections(SectionLanes& lanes) const
    {
        if (!m_designed || lanes.count + m_sections.size() > SECTION_LANES) {
            return false;
        }
        const double sign = m_type == FILTER_TYPE_LOW_PASS ? 1.0 : -1.0;
        for (size_t i = 0; i < m_sections.size(); ++i) {
            const Section& section = m_sections[i];
            const uint32_t k = lanes.count++;
            lanes.gain[k] = i == 0 ? static_cast<double>(m_gain) : 1.0;
            lanes.c1[k] = section.secondOrder ? sign * 2 : sign;
            lanes.c2[k] = section.secondOrder ? 1.0 : 0.0;
            lanes.a1[k] = static_cast<double>(section.a1);
            lanes.a2[k] = section.secondOrder ? static_cast<double>(section.a2) : 0.0;
            lanes.secondOrder[k] = section.secondOrder ? ~uint64_t{0} : 0;
            lanes.x1[k] = lanes.x2[k] = lanes.y1[k] = lanes.y2[k] = 0.0;
        }
        return true;
    }

    // New coefficients replace the design: the filter then runs them as given.
    void setCoefficients(const std::complex<C> numerator[], uint32_t numeratorCount,
        const std::complex<C> denominator[], uint32_t denominatorCount) override
    {
        dropDesign();
        IirFilter<T, C>::setCoefficients(numerator, numeratorCount, denominator, denominatorCount);
    }
    void setCoefficients(const C numerator[], uint32_t numeratorCount, const C denominator[],
        uint32_t denominatorCount) override
    {
        dropDesign();
        IirFilter<T, C>::setCoefficients(numerator, numeratorCount, denominator, denominatorCount);
    }
    void setZeroPoleGain(const ZeroPoleGain& zpk) override
    {
        dropDesign();
        IirFilter<T, C>::setZeroPoleGain(zpk);
    }

private:
    // Direct form I section with numerator (1 ± z⁻¹)² or, first order, (1 ± z⁻¹).
    struct Section {
        bool secondOrder = true;
        C a1 = C(0);
        C a2 = C(0);
        T x1 = T(0);
        T x2 = T(0);
        T y1 = T(0);
        T y2 = T(0);
    };

    static bool sectionIsStable(const Section& section)
    {
        if (!section.secondOrder) {
            return std::fabs(section.a1) < 1.0;
        }
        return std::fabs(section.a2) < 1.0 && std::fabs(section.a1) < 1.0 + section.a2;
    }

    void dropDesign()
    {
        m_designed = false;
        m_sections.clear();
    }

    void design()
    {
        using Complex = std::complex<double>;
        const double fs = this->m_sampleRate;
        const bool lowPass = m_type == FILTER_TYPE_LOW_PASS;
        if (m_order == 0 || m_order > MAX_ORDER || !(m_ripple > 0.0) || !std::isfinite(m_ripple) ||
            (m_type != FILTER_TYPE_LOW_PASS && m_type != FILTER_TYPE_HIGH_PASS) || !(fs > 0.0) ||
            !std::isfinite(fs) || !std::isfinite(m_cutoff)) {
            UTIL_LOG(util::LOG_LEVEL_WARNING)
                << "ChebyshevFilter: cannot design order " << m_order << ", type " << m_type
                << ", ripple " << m_ripple << " dB, cutoff " << m_cutoff << " Hz at " << fs << " Hz.";
            return;
        }
        if (!(m_cutoff > 0.0) || m_cutoff > MAX_CUTOFF_RATIO * fs) {
            return;
        }
        const uint32_t n = m_order;
        // 1.-3. Analog prototype.
        const double epsilon = std::sqrt(std::pow(10.0, m_ripple / 10.0) - 1.0);
        const double mu = std::asinh(1.0 / epsilon) / n;
        ZeroPoleGain zpk;
        for (uint32_t k = 0; k < n; ++k) {
            const double theta = (2.0 * k + 1.0) * std::numbers::pi / (2.0 * n);
            zpk.poles.emplace_back(-std::sinh(mu) * std::sin(theta), std::cosh(mu) * std::cos(theta));
        }
        Complex gain = 1.0 / (epsilon * std::pow(2.0, n - 1.0));
        // 4.-5. Pre-warp and scale.
        const double omega = 2.0 * fs * std::tan(std::numbers::pi * m_cutoff / fs);
        const double scale = lowPass ? omega : 1.0 / omega;
        gain *= std::pow(scale, static_cast<double>(zpk.poles.size() - zpk.zeros.size()));
        for (Complex& pole : zpk.poles) {
            pole *= scale;
        }
        // 6. Low-pass to high-pass.
        if (!lowPass) {
            // The prototype has no zeros: g·Π(−z)/Π(−p) is g/Π(−p).
            Complex poleProduct = 1.0;
            for (const Complex& pole : zpk.poles) {
                poleProduct *= -pole;
            }
            gain /= poleProduct;
            for (Complex& pole : zpk.poles) {
                pole = 1.0 / pole;
            }
            zpk.zeros.assign(zpk.poles.size(), Complex(0.0));
        }
        // 7. Bilinear transform.
        const double x = 2.0 * fs;
        Complex zeroProduct = 1.0;
        Complex poleProduct = 1.0;
        for (const Complex& zero : zpk.zeros) {
            zeroProduct *= x - zero;
        }
        for (const Complex& pole : zpk.poles) {
            poleProduct *= x - pole;
        }
        gain *= zeroProduct / poleProduct;
        zpk.gain = Complex(gain.real(), 0.0);
        for (Complex& zero : zpk.zeros) {
            zero = (x + zero) / (x - zero);
        }
        zpk.zeros.resize(zpk.poles.size(), Complex(-1.0));
        for (Complex& pole : zpk.poles) {
            pole = (x + pole) / (x - pole);
        }
        // Conjugate pairs k and n − 1 − k become second-order sections, a real middle pole a
        // first-order one.
        std::vector<Section> sections;
        for (uint32_t k = 0; k < n / 2; ++k) {
            const Complex pole = zpk.poles[k];
            Section section;
            section.a1 = static_cast<C>(-2.0 * pole.real());
            section.a2 = static_cast<C>(std::norm(pole));
            sections.push_back(section);
        }
        if (n % 2 == 1) {
            Section section;
            section.secondOrder = false;
            section.a1 = static_cast<C>(-zpk.poles[n / 2].real());
            sections.push_back(section);
        }
        bool usable = std::isfinite(zpk.gain.real()) && zpk.gain.real() != 0.0;
        for (const Section& section : sections) {
            usable = usable && std::isfinite(section.a1) && std::isfinite(section.a2) && sectionIsStable(section);
        }
        if (!usable) {
            return;
        }
        IirFilter<T, C>::setZeroPoleGain(zpk);
        m_sections.swap(sections);
        m_gain = static_cast<C>(zpk.gain.real());
        m_designed = true;
    }

    double m_cutoff;
    double m_ripple;
    uint32_t m_order;
    int32_t m_type;
    std::vector<Section> m_sections;
    C m_gain = C(1);
    bool m_designed = false;
};

} // namespace dsp
