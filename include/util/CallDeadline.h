#pragma once

namespace util {

// The deadline of the script call running on the calling thread, so that a service that blocks
// (a URL fetch, a clipboard read) waits no longer than the call may still run. Set by the script
// runtime around each call; without one, services keep their own timeouts. Per thread.
class CallDeadline {
public:
    // Seconds on the steady clock; 0 for no deadline.
    static double get();
    static void set(double deadline);
    // The seconds a service may wait: its own timeout, or less when the running call's deadline
    // comes first (0 once it has passed).
    static double limit(double timeout);
    // Seconds on the steady clock.
    static double now();
};

} // namespace util
