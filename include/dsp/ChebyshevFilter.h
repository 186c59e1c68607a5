#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <type_traits>
#include <utility>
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
    // The sections run in vector lanes of doubles.
    static_assert(std::is_same_v<T, double> && std::is_same_v<C, double>, "the filter runs on doubles");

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

    // The sections run side by side in vector lanes (runSections()), a chunk at a time.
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
        for (uint32_t done = 0; done < count;) {
            const uint32_t n = std::min(CHUNK, count - done);
            double* from = m_scratch.data();
            double* to = m_scratch.data() + CHUNK;
            for (uint32_t i = 0; i < n; ++i) {
                from[i] = in[(done + i) * step];
            }
            for (SectionLanes& group : m_groups) {
                runSections(group, from, to, n);
                std::swap(from, to);
            }
            for (uint32_t i = 0; i < n; ++i) {
                out[(done + i) * step] = from[i];
            }
            done += n;
        }
    }

    void reset() override
    {
        IirFilter<T, C>::reset();
        for (SectionLanes& group : m_groups) {
            for (uint32_t k = 0; k < SECTION_LANES; ++k) {
                group.x1[k] = group.x2[k] = group.y1[k] = group.y2[k] = 0.0;
            }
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
        appendSectionRange(lanes, 0, m_sections.size());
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
    // Direct form I section with numerator (1 ± z⁻¹)² or, first order, (1 ± z⁻¹): exact for
    // constant input at the zeros' frequency. Its state lives in the lanes.
    struct Section {
        bool secondOrder = true;
        C a1 = C(0);
        C a2 = C(0);
    };

    // Samples that process() runs through the lanes at a time.
    static constexpr uint32_t CHUNK = 1024;

    static bool sectionIsStable(const Section& section)
    {
        if (!section.secondOrder) {
            return std::fabs(section.a1) < 1.0;
        }
        return std::fabs(section.a2) < 1.0 && std::fabs(section.a1) < 1.0 + section.a2;
    }

    // Sections first … end − 1 after those in lanes (which has room), the gain on section 0.
    void appendSectionRange(SectionLanes& lanes, size_t first, size_t end) const
    {
        const double sign = m_type == FILTER_TYPE_LOW_PASS ? 1.0 : -1.0;
        for (size_t i = first; i < end; ++i) {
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
    }

    void dropDesign()
    {
        m_designed = false;
        m_sections.clear();
        m_groups.clear();
        m_scratch.clear();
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
        // The sections in groups of SECTION_LANES, the gain on the first.
        for (size_t first = 0; first < m_sections.size(); first += SECTION_LANES) {
            SectionLanes& group = m_groups.emplace_back();
            group.count = 0;
            appendSectionRange(group, first, std::min<size_t>(m_sections.size(), first + SECTION_LANES));
            for (uint32_t k = group.count; k < SECTION_LANES; ++k) {
                group.gain[k] = group.c1[k] = group.c2[k] = group.a1[k] = group.a2[k] = 0.0;
                group.secondOrder[k] = 0;
                group.x1[k] = group.x2[k] = group.y1[k] = group.y2[k] = 0.0;
            }
        }
        m_scratch.assign(2 * CHUNK, 0.0);
    }

    double m_cutoff;
    double m_ripple;
    uint32_t m_order;
    int32_t m_type;
    std::vector<Section> m_sections;
    // The sections with their state, SECTION_LANES to a group.
    std::vector<SectionLanes> m_groups;
    // Two chunks for process().
    std::vector<double> m_scratch;
    C m_gain = C(1);
    bool m_designed = false;
};

} // namespace dsp
