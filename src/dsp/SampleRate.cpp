/*
 * Passes on a finite sample rate above 0; for others, NaN included, it logs a warning naming the
 * user and returns the fallback.
 */
#include "dsp/SampleRate.h"

#include <cmath>

#include "util/Log.h"

namespace dsp {

double usableSampleRate(double sampleRate, const char* user)
{
    if (sampleRate > 0.0 && std::isfinite(sampleRate)) {
        return sampleRate;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << user << ": sample rate " << sampleRate << " is unusable; using "
                                      << FALLBACK_SAMPLE_RATE << ".";
    return FALLBACK_SAMPLE_RATE;
}

} // namespace dsp
