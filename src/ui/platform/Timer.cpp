/*
 * Arms a timer on the calling thread's run loop and ties it to a TimerTask through a forwarder.
 * Both the run loop's callback and the Timer hold the forwarder, which holds the task, so a tick
 * does not depend on the Timer object's own reference.
 */
#include "ui/platform/Timer.h"

#include <utility>

#include "TimerForwarder.h"
#include "platform/RunLoop.h"

namespace ui {

// Gives null, with nothing armed, when the calling thread has no current run loop.
Timer* Timer::create(TimerTask* task, double delay, double interval, bool repeats)
{
    platform::RunLoop* loop = platform::RunLoop::current();
    if (loop == nullptr) {
        return nullptr;
    }
    auto forwarder = util::Ref<TimerForwarder>::adopt(new TimerForwarder(task));
    // The armed timer keeps its target, as the timer object does.
    auto timer = util::Ref<platform::RunLoopTimer>::adopt(
        loop->addTimer(delay, interval, repeats, [target = forwarder]() { target->runTaskForTimer(); }));
    return new Timer(std::move(timer), std::move(forwarder));
}

Timer::Timer(util::Ref<platform::RunLoopTimer> timer, util::Ref<TimerForwarder> forwarder)
    : m_timer(std::move(timer)), m_forwarder(std::move(forwarder))
{
}

Timer::~Timer()
{
    // Invalidated while both references are still held; dropping them alone would not tell the run
    // loop to stop.
    m_timer->invalidate();
    m_timer.reset();
    m_forwarder.reset();
}

void Timer::cancel()
{
    m_timer->invalidate();
}

} // namespace ui
