#include "platform/RunLoopTimer.h"

#include "platform/RunLoop.h"

namespace platform {

RunLoopTimer::RunLoopTimer(RunLoop* loop, double fireTime, double interval, bool repeats, uint64_t sequence,
    std::function<void()> callback)
    : m_loop(loop), m_callback(std::move(callback)), m_fireTime(fireTime), m_interval(interval),
      m_repeats(repeats), m_sequence(sequence)
{
}

RunLoopTimer::~RunLoopTimer() = default;

void RunLoopTimer::invalidate()
{
    RunLoop* loop = m_loop;
    if (loop == nullptr) {
        return;
    }
    m_loop = nullptr;
    // A running callback is released by the loop once it returns.
    std::function<void()> callback;
    if (!m_firing) {
        callback.swap(m_callback);
    }
    // The loop's reference, dropped as this returns; it may be the last one.
    const util::Ref<RunLoopTimer> loopsReference = loop->removeTimer(this);
}

} // namespace platform
