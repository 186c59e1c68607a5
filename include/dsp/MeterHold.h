#pragma once

#include <cmath>
#include <cstdint>

namespace dsp {

// The hold of a meter's reading: it follows the reading up at once and, unless hold is enabled,
// drops to the current reading once HOLD_TIME seconds have passed since it was last set.
struct MeterHold {
    static constexpr double HOLD_TIME = 10.0;

    double value = 0.0;
    // Samples since the value was last set; it stands still while hold is enabled.
    uint32_t counter = 0;
    bool enabled = false;
    // HOLD_TIME at the meter's rate as a whole count of samples (see setRate()).
    uint64_t releaseAfter = 0;

    // Main thread, or the audio thread outside a block. The release after HOLD_TIME at the rate:
    // counter ≥ HOLD_TIME · rate exactly when counter ≥ the whole count; a rate of no samples
    // releases at once.
    void setRate(double rate)
    {
        const double samples = HOLD_TIME * rate;
        if (!(samples > 0.0)) {
            releaseAfter = 0;
        } else {
            releaseAfter = samples < 0x1p40 ? static_cast<uint64_t>(std::ceil(samples)) : uint64_t{1} << 40;
        }
    }

    void reset()
    {
        value = 0.0;
        counter = 0;
    }

    // A change restarts the count.
    void setEnabled(bool on)
    {
        if (on != enabled) {
            enabled = on;
            counter = 0;
        }
    }

    uint32_t counterStep() const { return enabled ? 0 : 1; }

    // The release as a whole count of samples (see setRate()), taken every block: with hold
    // enabled, a count never reached.
    uint64_t releaseCount() const { return enabled ? UINT64_MAX : releaseAfter; }

    // One sample's step with the reading, the value and counter in registers: set by a reading at
    // least the value, else by the release (Release: not known to be out of reach). The counter
    // then advances by counterStep. Rare events stay branches, off the chains that carry the
    // readings from sample to sample.
    template <bool Rise = true, bool Release = true>
    [[gnu::always_inline]] static void follow(
        double& value, uint32_t& counter, double reading, uint64_t release, uint32_t counterStep)
    {
        if (Rise && value <= reading) [[unlikely]] {
            value = reading;
            counter = 0;
        } else if (Release && counter >= release) [[unlikely]] {
            value = reading;
            counter = 0;
        }
        counter += counterStep;
    }
};

} // namespace dsp
