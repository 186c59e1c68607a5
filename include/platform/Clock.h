#pragma once

namespace platform {

// The time source of a run loop, in seconds. Real clocks run by themselves; a manual clock is
// moved by hand, so that tests drive timers without waiting.
class Clock {
public:
    virtual ~Clock();

    // Seconds on this clock's scale. The run loop's thread.
    virtual double getTime() const = 0;

    // Called by a run loop that has nothing to do for the next `seconds` (finite, positive). A
    // clock that the loop may move itself jumps ahead and answers true; a real clock answers
    // false and the loop waits.
    virtual bool skip(double seconds);
};

} // namespace platform
