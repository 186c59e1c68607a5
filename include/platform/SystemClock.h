#pragma once

#include "platform/Clock.h"

namespace platform {

// The monotonic clock: seconds since system start, the event clock's scale.
class SystemClock : public Clock {
public:
    // The process-wide instance, for run loops made without a clock.
    static SystemClock& instance();

    double getTime() const override;
};

} // namespace platform
