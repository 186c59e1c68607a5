/*
 * Supplies the default clock behaviour: skip does nothing and returns false.
 */
#include "platform/Clock.h"

namespace platform {

Clock::~Clock() = default;

bool Clock::skip(double)
{
    return false;
}

} // namespace platform
