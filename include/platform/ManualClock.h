#pragma once

#include <atomic>

#include "platform/Clock.h"

namespace platform {

// A clock that stands still until it is set or advanced. An idle run loop over it jumps it to the
// next timer instead of waiting, so nested runs make progress without real time passing.
class ManualClock : public Clock {
public:
    explicit ManualClock(double time = 0.0) : m_time(time) {}

    double getTime() const override { return m_time.load(std::memory_order_relaxed); }
    bool skip(double seconds) override;

    void setTime(double time) { m_time.store(time, std::memory_order_relaxed); }
    void advance(double seconds);

private:
    std::atomic<double> m_time;
};

} // namespace platform
