#pragma once

#include <cstdint>
#include <functional>

#include "util/RefCount.h"

namespace platform {

class RunLoop;

// A timer armed on a run loop (RunLoop::addTimer). The loop holds one reference while the timer
// is armed and another while its callback runs, so a timer may be invalidated, and its owner's
// reference dropped, from inside any callback. The callback, and all it holds, is released when
// the timer is invalidated, or just after its run when that happens during the run.
// Everything here on the loop's thread.
class RunLoopTimer : public util::RefCount {
public:
    RunLoopTimer(const RunLoopTimer&) = delete;
    RunLoopTimer& operator=(const RunLoopTimer&) = delete;
    ~RunLoopTimer() override;

    // Disarms the timer: it will not run again. Harmless when already invalid.
    void invalidate();
    bool isValid() const { return m_loop != nullptr; }

    // When the next run is due, on the loop's clock.
    double getFireTime() const { return m_fireTime; }
    double getInterval() const { return m_interval; }
    bool repeats() const { return m_repeats; }

private:
    friend class RunLoop;
    RunLoopTimer(RunLoop* loop, double fireTime, double interval, bool repeats, uint64_t sequence,
        std::function<void()> callback);

    RunLoop* m_loop;
    std::function<void()> m_callback;
    double m_fireTime;
    double m_interval;
    bool m_repeats;
    bool m_firing = false;
    // The loop's last timer pass that ran it: a timer runs at most once per pass.
    uint64_t m_pass = 0;
    // Order of creation: timers due at the same time run in this order.
    uint64_t m_sequence;
};

} // namespace platform
