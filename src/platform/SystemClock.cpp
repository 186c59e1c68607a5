#include "platform/SystemClock.h"

#include "util/services.h"

namespace platform {

SystemClock& SystemClock::instance()
{
    // Never destroyed: a run loop that a host left running at unload reads it until its thread
    // is joined, after the statics made later than the loop's first use are gone.
    static SystemClock* clock = new SystemClock;
    return *clock;
}

double SystemClock::getTime() const
{
    return util::get_time();
}

} // namespace platform
