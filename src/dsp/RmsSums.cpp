#include "dsp/RmsSums.h"

#include <cmath>

#include "dsp/Flush.h"

// Built without if-conversion: the rare conditions stay branches that the processor predicts,
// off the chains that carry the sums from sample to sample.

namespace dsp {

void accumulateSquares(RmsSums& sums, double ring[], uint32_t window, double smoothing, double holdSamples,
    bool holdEnabled, const double x[], uint32_t count)
{
    double running = sums.running;
    double smoothed = sums.smoothed;
    double hold = sums.hold;
    uint32_t counter = sums.counter;
    uint32_t index = sums.index;
    const double b = smoothing;
    const uint32_t counterStep = holdEnabled ? 0 : 1;
    for (uint32_t i = 0; i < count; ++i) {
        const double value = x[i];
        const double old = ring[index];
        // Rounding may leave a tiny negative residue when the window empties: flushTiny(max(…, 0)).
        running = running - old * old + value * value;
        if (running < 0.0) [[unlikely]] {
            running = 0.0;
        }
        if (std::fabs(running) < FLUSH_LIMIT) [[unlikely]] {
            running = 0.0;
        }
        smoothed = running * (1.0 - b) + smoothed * b;
        if (std::fabs(smoothed) < FLUSH_LIMIT) [[unlikely]] {
            smoothed = 0.0;
        }
        if (hold <= smoothed) [[unlikely]] {
            hold = smoothed;
            counter = 0;
        } else if (counter >= holdSamples && !holdEnabled) [[unlikely]] {
            hold = smoothed;
            counter = 0;
        }
        ring[index] = value;
        counter += counterStep;
        if (++index == window) [[unlikely]] {
            index = 0;
            // The sum of the squares of the window, from scratch.
            double sum = 0.0;
            for (uint32_t k = 0; k < window; ++k) {
                sum += ring[k] * ring[k];
            }
            running = flushTiny(sum);
        }
    }
    sums.running = running;
    sums.smoothed = smoothed;
    sums.hold = hold;
    sums.counter = counter;
    sums.index = index;
}

} // namespace dsp
