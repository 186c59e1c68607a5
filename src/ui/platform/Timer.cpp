#include "ui/platform/Timer.h"

#include "TimerForwarder.h"
#include "platform/RunLoop.h"
#include "util/AutoRef.h"

namespace ui {

Timer* Timer::create(TimerTask* task, double delay, double interval, bool repeats)
{
    platform::RunLoop* loop = platform::RunLoop::current();
    if (loop == nullptr) {
        return nullptr;
    }
    auto* forwarder = new TimerForwarder(task);
    // The armed timer keeps its target, as the timer object does.
    platform::RunLoopTimer* timer = loop->addTimer(delay, interval, repeats, [target = util::AutoRef(forwarder)]() {
        static_cast<TimerForwarder*>(target.getPointer())->runTaskForTimer();
    });
    return new Timer(timer, forwarder);
}

Timer::Timer(platform::RunLoopTimer* timer, TimerForwarder* forwarder) : m_timer(timer), m_forwarder(forwarder) {}

Timer::~Timer()
{
    m_timer->invalidate();
    util::release(m_timer);
    util::release(m_forwarder);
}

void Timer::cancel()
{
    m_timer->invalidate();
}

} // namespace ui
