#pragma once

#include <cstdint>

namespace dsp {

// The running values of the RMS meter's window, smoothing and hold.
struct RmsSums {
    double running = 0.0;
    double smoothed = 0.0;
    double hold = 0.0;
    uint32_t counter = 0;
    uint32_t index = 0;
    // The squares of the ring's samples from index 0 up to the index, added in that order: at the
    // wrap it is the sum of the whole ring.
    double fresh = 0.0;
};

// Audio thread; never allocates. The RMS meter's steps for each of the count filtered samples x
// in order, with the ring of the last `window` samples: the running sum of squares (recomputed
// from the ring whenever the index wraps, as the sum of the ring's squares in index order, which
// `fresh` has added up meanwhile), the one-pole smoothing by `smoothing`, the hold and its
// release once the counter reaches holdRelease, the counter advancing by holdCounterStep (see
// MeterHold). Tiny sums are kept at zero.
void accumulateSquares(RmsSums& sums, double ring[], uint32_t window, double smoothing, uint64_t holdRelease,
    uint32_t holdCounterStep, const double x[], uint32_t count);

} // namespace dsp
