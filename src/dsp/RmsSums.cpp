/*
 * Runs the RMS step over a block in order, on a working copy of the sums that is written back at
 * the end.
 */
#include "dsp/RmsSums.h"

#include "RmsSumsStep.h"

namespace dsp {

void accumulateSquares(RmsSums& sums, double ring[], uint32_t window, double smoothing, uint64_t holdRelease,
    uint32_t holdCounterStep, const double x[], uint32_t count)
{
    RmsSumsRun run(sums, ring, window, smoothing, holdRelease, holdCounterStep);
    for (uint32_t i = 0; i < count; ++i) {
        run.step(x[i]);
    }
    run.store(sums);
}

} // namespace dsp
