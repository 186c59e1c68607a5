#pragma once

// The RMS meter's step for one filtered sample, shared by its plain and its fused loops.

#include <cmath>
#include <cstdint>

#include "dsp/Flush.h"
#include "dsp/RmsSums.h"

namespace dsp {

// The sums in registers while a loop runs.
struct RmsSumsRun {
    double running;
    double smoothed;
    double hold;
    uint32_t counter;
    double fresh;
    double* ring;
    // The index as a place in the ring, and the ring's end.
    double* slot;
    double* ringEnd;
    double smoothing;
    double keep;
    // The hold release as a whole count: counter ≥ holdSamples exactly when counter ≥ its ceiling.
    // With hold enabled, a count never reached, and the counter stands still.
    uint64_t releaseCount;
    uint32_t counterStep;
    // Whether an unchecked step's running sum came below twice the limit.
    bool low = false;

    RmsSumsRun(const RmsSums& sums, double* ringValues, uint32_t windowLength, double smoothingFactor,
        double holdLength, bool holdOn)
        : running(sums.running), smoothed(sums.smoothed), hold(sums.hold), counter(sums.counter),
          fresh(sums.fresh), ring(ringValues), slot(ringValues + sums.index), ringEnd(ringValues + windowLength),
          smoothing(smoothingFactor), keep(1.0 - smoothingFactor),
          releaseCount(holdOn ? UINT64_MAX : wholeCount(holdLength)), counterStep(holdOn ? 0 : 1)
    {
    }

    static uint64_t wholeCount(double samples)
    {
        if (!(samples > 0.0)) {
            return 0;
        }
        return samples < 0x1p40 ? static_cast<uint64_t>(std::ceil(samples)) : uint64_t{1} << 40;
    }

    void store(RmsSums& sums) const
    {
        sums.running = running;
        sums.smoothed = smoothed;
        sums.hold = hold;
        sums.counter = counter;
        sums.index = static_cast<uint32_t>(slot - ring);
        sums.fresh = fresh;
    }

    // Whether the next count steps may go unchecked: the hold cannot release within them, and
    // the smoothed sum is at least twice the limit. While the running sums stay there too, no
    // sum reaches the limit (the smoothed sum is a weighted mean of the running sum and itself,
    // each rounding losing no more than a part in 2^52), so unchecked steps give the checked
    // ones' values. If low is set afterwards, the caller runs them again checked: to make that
    // rare, the running sum must also stand well above what its rounding may leave when loud
    // samples leave the window (a mean square of about -96 dB).
    bool mayRunUnchecked(uint32_t count) const
    {
        return smoothed >= 2 * FLUSH_LIMIT && running >= 1e-6 &&
               counter + uint64_t{count} * counterStep < releaseCount;
    }

    // Compile without if-conversion: the rare conditions stay branches that the processor
    // predicts, off the chains that carry the sums from sample to sample.
    template <bool Checked = true>
    __attribute__((always_inline)) void step(double value)
    {
        const double old = *slot;
        // Rounding may leave a tiny negative residue when the window empties: flushTiny(max(…, 0)),
        // which is 0 below the limit, negative values included.
        running = running - old * old + value * value;
        if constexpr (Checked) {
            if (running < FLUSH_LIMIT) [[unlikely]] {
                running = 0.0;
            }
        } else if (running < 2 * FLUSH_LIMIT) [[unlikely]] {
            low = true;
        }
        // Never negative: flushTiny.
        smoothed = running * keep + smoothed * smoothing;
        if constexpr (Checked) {
            if (smoothed < FLUSH_LIMIT) [[unlikely]] {
                smoothed = 0.0;
            }
        }
        if (hold <= smoothed) [[unlikely]] {
            hold = smoothed;
            counter = 0;
        } else if (Checked && counter >= releaseCount) [[unlikely]] {
            hold = smoothed;
            counter = 0;
        }
        *slot = value;
        // The sum of the squares of the ring from index 0, in that order: at the wrap, the sum of
        // the whole window from scratch.
        fresh += value * value;
        counter += counterStep;
        if (++slot == ringEnd) [[unlikely]] {
            slot = ring;
            running = flushTiny(fresh);
            fresh = 0.0;
        }
    }
};

} // namespace dsp
