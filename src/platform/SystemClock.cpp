#include "platform/SystemClock.h"

#include "util/services.h"

namespace platform {

SystemClock& SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

double SystemClock::getTime() const
{
    return util::get_time();
}

} // namespace platform
