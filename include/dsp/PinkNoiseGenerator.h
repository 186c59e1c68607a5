#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dsp/Generator.h"
#include "dsp/Random.h"

namespace dsp {

// Pink noise from five stages of Gaussian values, each redrawn with its own probability on every
// sample; rarely redrawn stages carry the low frequencies. Deterministic: the random source
// starts from seed 1.
template <class T>
class PinkNoiseGenerator : public Generator<T> {
public:
    static constexpr size_t STAGES = 5;
    static constexpr std::array<double, STAGES> THRESHOLDS = {0.15571, 0.30194, 0.74115, 0.93003, 0.98035};
    static constexpr std::array<double, STAGES> SCALES = {0.00224, 0.00821, 0.00798, 0.00694, 0.00992};

    PinkNoiseGenerator() { drawStages(); }

    // Fills the samples with uniform numbers unless they come from outside, then turns each
    // uniform number u into a sample: stages whose threshold u exceeds are redrawn, and the
    // sample is their scaled sum.
    void generate(T samples[], uint32_t count, uint32_t stride) override
    {
        if (samples == nullptr) {
            return;
        }
        const size_t step = stride;
        if (!m_externalInput) {
            for (uint32_t i = 0; i < count; ++i) {
                samples[i * step] = static_cast<T>(m_random.nextUniform());
            }
        }
        for (uint32_t i = 0; i < count; ++i) {
            const double u = static_cast<double>(samples[i * step]);
            double sum = 0.0;
            for (size_t k = 0; k < STAGES; ++k) {
                if (u > THRESHOLDS[k]) {
                    m_stages[k] = m_random.nextGaussian() * SCALES[k];
                }
                sum += m_stages[k];
            }
            samples[i * step] = static_cast<T>(sum * m_gain);
        }
    }

    // Redraws the stages; the random source continues its sequence.
    void reset() override { drawStages(); }

    // Whether generate takes its uniform numbers from the buffer instead of the random source.
    void setExternalInput(bool external) { m_externalInput = external; }
    bool isExternalInput() const { return m_externalInput; }
    const std::array<double, STAGES>& getStages() const { return m_stages; }
    Random& getRandom() { return m_random; }

private:
    void drawStages()
    {
        for (size_t k = 0; k < STAGES; ++k) {
            m_stages[k] = m_random.nextGaussian() * SCALES[k];
        }
    }

    Random m_random;
    std::array<double, STAGES> m_stages{};
    double m_gain = 66.73574719507862;
    bool m_externalInput = false;
};

} // namespace dsp
