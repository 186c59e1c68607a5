#pragma once

// The RMS meter's step for one filtered sample, shared by its plain and its fused loops.

#include <cmath>
#include <cstdint>

#include "dsp/Flush.h"
#include "dsp/MeterHold.h"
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
    // The hold release as a whole count (see MeterHold::releaseCount()); the counter stands still
    // while hold is enabled.
    uint64_t releaseCount;
    uint32_t counterStep;

    RmsSumsRun(const RmsSums& sums, double* ringValues, uint32_t windowLength, double smoothingFactor,
        uint64_t holdRelease, uint32_t holdCounterStep)
        : running(sums.running), smoothed(sums.smoothed), hold(sums.hold), counter(sums.counter),
          fresh(sums.fresh), ring(ringValues), slot(ringValues + sums.index), ringEnd(ringValues + windowLength),
          smoothing(smoothingFactor), keep(1.0 - smoothingFactor), releaseCount(holdRelease),
          counterStep(holdCounterStep)
    {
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

    // Whether the next count steps may leave out the checks of the smoothed sum and of the hold
    // release, their outcome being known: the hold cannot release within them, and the smoothed
    // sum cannot reach the limit. Each step keeps at least smoothing·(1 − 2^−53) of it (the
    // running sum is never negative after its own check), smoothing^count ≥ 1 − count·keep, and
    // twice the limit leaves room for the roundings.
    bool outcomesKnown(uint32_t count) const
    {
        const double kept = 1.0 - count * keep;
        return kept > 0.0 && smoothed * kept >= 2 * FLUSH_LIMIT &&
               counter + uint64_t{count} * counterStep < releaseCount;
    }

    // Whether the next count steps, with leaving the sum of the squares that they take out of
    // the ring, may also leave out the check of the running sum: they do not wrap the ring
    // before the last, and the running sum less leaving stays above twice the limit. Each step
    // keeps the running sum less the square that leaves to within a part in 2^53 and adds a
    // square; the margins cover the roundings of the steps and of leaving.
    bool runningKnown(uint32_t count, double leaving) const
    {
        return ringEnd - slot >= count && running * (1.0 - 1e-9) - leaving * (1.0 + 1e-9) >= 2 * FLUSH_LIMIT;
    }

    // Compile without if-conversion: the rare conditions stay branches that the processor
    // predicts, off the chains that carry the sums from sample to sample.
    __attribute__((always_inline)) void step(double value)
    {
        const double old = *slot;
        *slot = value;
        advance(value, old * old);
    }

    // Whether the next count steps may be run with RunningFlushed, to be confirmed after them by
    // every value's square being below the limit: the running sum is 0 and the ring does not wrap
    // before the last step. Then each such step leaves it 0, as (0 − old²) + value² ≤ value² <
    // FLUSH_LIMIT: on a decaying tail, every step.
    bool runningMayStayFlushed(uint32_t count) const { return running == 0.0 && ringEnd - slot >= count; }

    // The step but for the ring itself, with the square of the ring's value that it replaces.
    // Without OutcomesChecked or RunningChecked, for steps whose outcomes are known (see
    // outcomesKnown(), runningKnown()). Without HoldChecked, for steps whose outcomes are
    // known, the hold is left to catchUpHold(). With RunningFlushed, for steps that keep the
    // running sum at 0 (see runningMayStayFlushed()).
    template <bool OutcomesChecked = true, bool RunningChecked = true, bool HoldChecked = true,
        bool RunningFlushed = false>
    __attribute__((always_inline)) void advance(double value, double oldSquare)
    {
        if constexpr (RunningFlushed) {
            running = 0.0;
        } else {
            // Rounding may leave a tiny negative residue when the window empties:
            // flushTiny(max(…, 0)), which is 0 below the limit, negative values included.
            running = running - oldSquare + value * value;
            if (RunningChecked && running < FLUSH_LIMIT) [[unlikely]] {
                running = 0.0;
            }
        }
        // Never negative: flushTiny.
        smoothed = running * keep + smoothed * smoothing;
        if (OutcomesChecked && smoothed < FLUSH_LIMIT) [[unlikely]] {
            smoothed = 0.0;
        }
        MeterHold::follow<HoldChecked, OutcomesChecked>(hold, counter, smoothed, releaseCount, counterStep);
        // The sum of the squares of the ring from index 0, in that order: at the wrap, the sum of
        // the whole window from scratch.
        fresh += value * value;
        if (++slot == ringEnd) [[unlikely]] {
            slot = ring;
            running = flushTiny(fresh);
            fresh = 0.0;
        }
    }

    // The hold after count steps without HoldChecked from counterBefore, their smoothed sums in
    // smootheds; none at least the hold when anyAtHold is false.
    void catchUpHold(const double smootheds[], uint32_t count, uint32_t counterBefore, bool anyAtHold)
    {
        if (!anyAtHold) [[likely]] {
            return;
        }
        counter = counterBefore;
        for (uint32_t i = 0; i < count; ++i) {
            MeterHold::follow<true, false>(hold, counter, smootheds[i], releaseCount, counterStep);
        }
    }
};

} // namespace dsp
