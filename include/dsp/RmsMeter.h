#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "dsp/ChebyshevFilter.h"
#include "dsp/Flush.h"
#include "dsp/LevelMeter.h"
#include "dsp/RmsSums.h"
#include "dsp/SectionCascade.h"
#include "util/Log.h"

namespace dsp {

// Loudness as the mean square of the signal band-limited to 20 Hz … 20 kHz over a 4096-sample
// window, smoothed by a one-pole filter that falls 30 dB in 0.6 s, with a hold value that
// releases after 10 seconds unless hold is enabled. A low-pass that cannot be designed at the
// sample rate is skipped. Non-finite samples, and those too large to square and sum (see
// METER_LIMIT), count as 0; tiny state values are kept at zero; the running sum is recomputed
// from its window once per window length, so rounding never drifts.
template <class T, class C>
class RmsMeter : public LevelMeter<T, C> {
public:
    static constexpr uint32_t WINDOW = 4096;
    static constexpr double HOLD_TIME = 10.0;
    // Rate used when the one given is unusable.
    static constexpr double FALLBACK_SAMPLE_RATE = 48000.0;

    // Main thread; allocates.
    explicit RmsMeter(double sampleRate)
        : m_sampleRate(usableRate(sampleRate)),
          m_lowPass(7, FILTER_TYPE_LOW_PASS, m_sampleRate, 20000.0, 0.1),
          m_highPass(4, FILTER_TYPE_HIGH_PASS, m_sampleRate, 20.0, 0.1),
          m_smoothing(std::pow(0.001, 1.0 / (0.6 * m_sampleRate))),
          m_holdSamples(HOLD_TIME * m_sampleRate)
    {
        m_sections.count = 0;
        m_lowPass.appendSections(m_sections);
        m_highPass.appendSections(m_sections);
        clearSections();
    }

    // 10·log10(smoothed sum / 4096) + 3.0103 dB: a full-scale sine reads 0 dB.
    double getLevel() const override
    {
        return 10.0 * std::log10(std::max(m_smoothedSum / WINDOW, std::numeric_limits<double>::min())) +
               3.010299956639812;
    }

    void reset() override
    {
        resetHold();
        m_lowPass.reset();
        m_highPass.reset();
        clearSections();
        m_ringIndex = 0;
        m_ring.fill(T(0));
        m_runningSum = 0.0;
        m_freshSum = 0.0;
        m_smoothedSum = 0.0;
    }

    // Counts above the window are taken in pieces of at most 4096.
    void process(const T samples[], uint32_t count, uint32_t stride) override
    {
        if (samples == nullptr) {
            return;
        }
        const size_t step = stride;
        for (uint32_t done = 0; done < count;) {
            const uint32_t n = std::min(WINDOW, count - done);
            processPiece(samples + done * step, n, step);
            done += n;
        }
    }

    // Audio thread. Hold value and hold counter to 0.
    void resetHold()
    {
        m_holdValue = 0.0;
        m_holdCounter = 0;
    }

    // Audio thread. A change restarts the hold count.
    void setHoldEnabled(bool enabled)
    {
        if (enabled != m_holdEnabled) {
            m_holdEnabled = enabled;
            m_holdCounter = 0;
        }
    }

    bool isHoldEnabled() const { return m_holdEnabled; }
    double getSampleRate() const { return m_sampleRate; }
    double getHoldValue() const { return m_holdValue; }
    uint32_t getHoldCounter() const { return m_holdCounter; }
    double getRunningSum() const { return m_runningSum; }
    double getSmoothedSum() const { return m_smoothedSum; }
    bool isLowPassUsed() const { return m_lowPass.isDesigned(); }

private:
    static double usableRate(double sampleRate)
    {
        if (sampleRate > 0.0 && std::isfinite(sampleRate)) {
            return sampleRate;
        }
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "RmsMeter: sample rate " << sampleRate
                                          << " is unusable; using " << FALLBACK_SAMPLE_RATE << ".";
        return FALLBACK_SAMPLE_RATE;
    }

    void processPiece(const T samples[], uint32_t count, size_t step)
    {
        if constexpr (std::is_same_v<T, double>) {
            copyFiniteFlushed(samples, step, m_input.data(), count);
        } else {
            for (uint32_t i = 0; i < count; ++i) {
                m_input[i] = flushTiny(meterableOrZero(samples[i * step]));
            }
        }
        if constexpr (std::is_same_v<T, double> && std::is_same_v<C, double>) {
            // Both filters' sections side by side, the same operations, so the same output; the
            // window, smoothing and hold steps in the same pass.
            RmsSums sums{m_runningSum, m_smoothedSum, m_holdValue, m_holdCounter, m_ringIndex, m_freshSum};
            runSectionsAndSum(m_sections, sums, m_ring.data(), WINDOW, m_smoothing, m_holdSamples, m_holdEnabled,
                m_input.data(), m_block.data(), count);
            m_runningSum = sums.running;
            m_smoothedSum = sums.smoothed;
            m_holdValue = sums.hold;
            m_holdCounter = sums.counter;
            m_ringIndex = sums.index;
            m_freshSum = sums.fresh;
            return;
        }
        std::copy_n(m_input.begin(), count, m_block.begin());
        if (m_lowPass.isDesigned()) {
            m_lowPass.process(m_block.data(), m_block.data(), count, 1, false);
        }
        if (m_highPass.isDesigned()) {
            m_highPass.process(m_block.data(), m_block.data(), count, 1, false);
        }
        double running = m_runningSum;
        double smoothed = m_smoothedSum;
        double hold = m_holdValue;
        uint32_t counter = m_holdCounter;
        uint32_t index = m_ringIndex;
        const double b = m_smoothing;
        for (uint32_t i = 0; i < count; ++i) {
            const double x = m_block[i];
            const double old = m_ring[index];
            // Rounding may leave a tiny negative residue when the window empties.
            running = flushTiny(std::max(running - old * old + x * x, 0.0));
            smoothed = flushTiny(running * (1.0 - b) + smoothed * b);
            if (hold <= smoothed) {
                hold = smoothed;
                counter = 0;
            } else if (counter >= m_holdSamples && !m_holdEnabled) {
                hold = smoothed;
                counter = 0;
            }
            m_ring[index] = x;
            if (!m_holdEnabled) {
                ++counter;
            }
            if (++index == WINDOW) {
                index = 0;
                running = windowSum();
            }
        }
        m_runningSum = running;
        m_smoothedSum = smoothed;
        m_holdValue = hold;
        m_holdCounter = counter;
        m_ringIndex = index;
    }

    void clearSections()
    {
        for (uint32_t k = 0; k < SECTION_LANES; ++k) {
            m_sections.x1[k] = m_sections.x2[k] = m_sections.y1[k] = m_sections.y2[k] = 0.0;
            if (k >= m_sections.count) {
                m_sections.gain[k] = m_sections.c1[k] = m_sections.c2[k] = 0.0;
                m_sections.a1[k] = m_sections.a2[k] = 0.0;
                m_sections.secondOrder[k] = 0;
            }
        }
    }

    // The sum of the squares of the window, from scratch.
    double windowSum() const
    {
        double sum = 0.0;
        for (const T x : m_ring) {
            sum += static_cast<double>(x) * x;
        }
        return flushTiny(sum);
    }

    double m_sampleRate;
    ChebyshevFilter<T, C> m_lowPass;
    ChebyshevFilter<T, C> m_highPass;
    double m_smoothing;
    double m_holdSamples;
    double m_holdValue = 0.0;
    uint32_t m_holdCounter = 0;
    bool m_holdEnabled = false;
    // The low-pass's sections, then the high-pass's (those designed), with their state.
    SectionLanes m_sections{};
    // The piece's samples before and after the filters.
    std::array<T, WINDOW> m_input{};
    std::array<T, WINDOW> m_block{};
    std::array<T, WINDOW> m_ring{};
    double m_runningSum = 0.0;
    // The squares of the ring's samples from index 0 to the ring index, added in that order.
    double m_freshSum = 0.0;
    double m_smoothedSum = 0.0;
    uint32_t m_ringIndex = 0;
};

} // namespace dsp
