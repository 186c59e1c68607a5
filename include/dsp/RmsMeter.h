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
#include "dsp/MeterHold.h"
#include "dsp/RmsSums.h"
#include "dsp/SampleRate.h"
#include "dsp/SectionCascade.h"

namespace dsp {

// Loudness as the mean square of the signal band-limited to 20 Hz … 20 kHz over a 4096-sample
// window, smoothed by a one-pole filter that falls 30 dB in 0.6 s, with a hold value that
// releases after 10 seconds unless hold is enabled. A low-pass that cannot be designed at the
// sample rate is skipped. Non-finite samples, and those too large to square and sum (see
// METER_LIMIT), count as 0; tiny state values are kept at zero; the running sum is recomputed
// from its window once per window length, so rounding never drifts.
template <class T, class C>
class RmsMeter : public LevelMeter<T, C> {
    // The filters' sections run side by side in vector lanes of doubles.
    static_assert(std::is_same_v<T, double> && std::is_same_v<C, double>, "the meter runs on doubles");

public:
    static constexpr uint32_t WINDOW = 4096;
    static constexpr uint32_t PIECE = WINDOW / 2;
    static constexpr double HOLD_TIME = MeterHold::HOLD_TIME;
    static constexpr double FALLBACK_SAMPLE_RATE = dsp::FALLBACK_SAMPLE_RATE;
    // 10·log10(2): a full-scale sine reads 0 dB.
    static constexpr double SINE_OFFSET_DB = 3.010299956639812;

    // Main thread; allocates. An unusable rate is replaced by FALLBACK_SAMPLE_RATE.
    explicit RmsMeter(double sampleRate)
        : m_sampleRate(usableSampleRate(sampleRate, "RmsMeter")),
          m_lowPass(7, FILTER_TYPE_LOW_PASS, m_sampleRate, 20000.0, 0.1),
          m_highPass(4, FILTER_TYPE_HIGH_PASS, m_sampleRate, 20.0, 0.1),
          m_smoothing(std::pow(0.001, 1.0 / (0.6 * m_sampleRate)))
    {
        m_hold.setRate(m_sampleRate);
        m_sections.count = 0;
        m_lowPass.appendSections(m_sections);
        m_highPass.appendSections(m_sections);
        clearSections();
    }

    // 10·log10(smoothed sum / 4096) + 3.0103 dB: a full-scale sine reads 0 dB.
    double getLevel() const override { return levelOfSum(m_smoothedSum); }

    // The level in dB of a sum of squares over the window (the smoothed sum or the hold value),
    // floored at the smallest normal double.
    static double levelOfSum(double sum)
    {
        return 10.0 * std::log10(std::max(sum / WINDOW, std::numeric_limits<double>::min())) + SINE_OFFSET_DB;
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

    // Counts above half the window are taken in pieces of at most PIECE: the one pass keeps a
    // value per sample after the piece's outputs (see runSectionsAndSum()).
    void process(const T samples[], uint32_t count, uint32_t stride) override
    {
        if (samples == nullptr) {
            return;
        }
        const size_t step = stride;
        for (uint32_t done = 0; done < count;) {
            const uint32_t n = std::min(PIECE, count - done);
            processPiece(samples + done * step, n, step);
            done += n;
        }
    }

    // Audio thread. Hold value and hold counter to 0.
    void resetHold() { m_hold.reset(); }

    // Audio thread. A change restarts the hold count.
    void setHoldEnabled(bool enabled) { m_hold.setEnabled(enabled); }

    bool isHoldEnabled() const { return m_hold.enabled; }
    double getSampleRate() const { return m_sampleRate; }
    double getHoldValue() const { return m_hold.value; }
    uint32_t getHoldCounter() const { return m_hold.counter; }
    double getRunningSum() const { return m_runningSum; }
    double getSmoothedSum() const { return m_smoothedSum; }
    bool isLowPassUsed() const { return m_lowPass.isDesigned(); }

private:
    void processPiece(const T samples[], uint32_t count, size_t step)
    {
        copyFiniteFlushed(samples, step, m_input.data(), count);
        // Both filters' sections side by side, the same operations as the filters', so the same
        // output; the window, smoothing and hold steps in the same pass.
        RmsSums sums{m_runningSum, m_smoothedSum, m_hold.value, m_hold.counter, m_ringIndex, m_freshSum};
        runSectionsAndSum(m_sections, sums, m_ring.data(), WINDOW, m_smoothing, m_hold.releaseCount(),
            m_hold.counterStep(), m_input.data(), m_block.data(), count);
        m_runningSum = sums.running;
        m_smoothedSum = sums.smoothed;
        m_hold.value = sums.hold;
        m_hold.counter = sums.counter;
        m_ringIndex = sums.index;
        m_freshSum = sums.fresh;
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

    double m_sampleRate;
    ChebyshevFilter<T, C> m_lowPass;
    ChebyshevFilter<T, C> m_highPass;
    double m_smoothing;
    MeterHold m_hold;
    // The low-pass's sections, then the high-pass's (those designed), with their state.
    SectionLanes m_sections{};
    // The piece's samples before the filters; after them, and room for the one pass's values.
    std::array<T, PIECE> m_input{};
    std::array<T, 2 * PIECE> m_block{};
    std::array<T, WINDOW> m_ring{};
    double m_runningSum = 0.0;
    // The squares of the ring's samples from index 0 to the ring index, added in that order.
    double m_freshSum = 0.0;
    double m_smoothedSum = 0.0;
    uint32_t m_ringIndex = 0;
};

} // namespace dsp
