/*
 * Runs timers and descriptor handlers from a single poll loop. Registration stores an entry and
 * takes a reference; removal or destruction gives it back. Each pump sleeps until a descriptor is
 * ready, the nearest timer is due or the timeout ends, then calls descriptor handlers before
 * timers. Handlers may change the registrations while they run, so the lists are searched again
 * before each call.
 */
#include "HostRunLoop.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vst3host {

HostRunLoop::HostRunLoop(std::function<double()> clock) : m_clock(std::move(clock)) {}

HostRunLoop::~HostRunLoop()
{
    for (const Timer& t : m_timers) {
        t.handler->release();
    }
    for (const Handler& h : m_handlers) {
        h.handler->release();
    }
}

double HostRunLoop::now() const
{
    // An empty function tests as false and selects the monotonic clock.
    if (m_clock) {
        return m_clock();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

tresult HostRunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0) {
        return kInvalidArgument;
    }
    // Each entry owns one reference, even when a handler is registered for several descriptors.
    // Unregistering removes the first matching entry only.
    handler->addRef();
    m_handlers.push_back({handler, fd});
    return kResultOk;
}

tresult HostRunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    const auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Handler& h) { return h.handler == handler; });
    if (it == m_handlers.end()) {
        return kInvalidArgument;
    }
    // The pointer is saved because erasing invalidates the iterator. The release comes last, so
    // the entry is already gone if it destroys the handler.
    Linux::IEventHandler* removed = it->handler;
    m_handlers.erase(it);
    removed->release();
    return kResultOk;
}

tresult HostRunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr || milliseconds == 0) {
        return kInvalidArgument;
    }
    handler->addRef();
    const double interval = static_cast<double>(milliseconds) / 1000.0;
    // The first call comes a full interval after registration: 250 milliseconds make it due 0.25
    // seconds from now.
    m_timers.push_back({handler, interval, now() + interval});
    return kResultOk;
}

tresult HostRunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    const auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.handler == handler; });
    if (it == m_timers.end()) {
        return kInvalidArgument;
    }
    Linux::ITimerHandler* removed = it->handler;
    m_timers.erase(it);
    removed->release();
    return kResultOk;
}

void HostRunLoop::pump(double timeout)
{
    double wait = timeout;
    for (const Timer& t : m_timers) {
        // An overdue timer counts as 0, since a negative time would make poll wait without limit.
        wait = std::min(wait, std::max(0.0, t.due - now()));
    }
    std::vector<pollfd> fds;
    for (const Handler& h : m_handlers) {
        fds.push_back({h.fd, POLLIN, 0});
    }
    // Rounds up so that 0.0004 seconds waits 1 millisecond; rounding down would give 0 and spin
    // until the timer is due. An infinite wait becomes -1, poll's value for no limit.
    const int milliseconds = std::isfinite(wait) ? static_cast<int>(std::ceil(wait * 1000.0)) : -1;
    const int ready = ::poll(fds.data(), fds.size(), milliseconds);
    // Handlers may unregister themselves or others while called: each is looked up again.
    for (size_t i = 0; ready > 0 && i < fds.size(); ++i) {
        // Errors and hang-ups are passed on too, so the handler can find out about them when it
        // uses the descriptor.
        if ((fds[i].revents & (POLLIN | POLLERR | POLLHUP)) == 0) {
            continue;
        }
        const auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                                     [&](const Handler& h) { return h.fd == fds[i].fd; });
        if (it != m_handlers.end()) {
            Linux::IEventHandler* handler = it->handler;
            // The extra reference keeps the handler alive if it unregisters itself during the
            // call.
            handler->addRef();
            handler->onFDIsSet(fds[i].fd);
            handler->release();
        }
    }
    // Read after the wait and the descriptor handlers, so timers that became due meanwhile run in
    // this pump.
    const double time = now();
    // Due timers are collected first, because onTimer may register or unregister timers and
    // invalidate a loop over the list.
    std::vector<Linux::ITimerHandler*> due;
    for (Timer& t : m_timers) {
        if (t.due <= time) {
            due.push_back(t.handler);
            // A timer keeps its rhythm unless it is more than an interval late. With due 1.00 and
            // interval 0.02, a time of 1.005 gives 1.02, but 1.05 gives 1.05, dropping the missed
            // calls.
            t.due = std::max(t.due + t.interval, time);
        }
    }
    for (Linux::ITimerHandler* handler : due) {
        // Skips a timer that an earlier handler of this round has unregistered.
        const bool still = std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.handler == handler; });
        if (still) {
            handler->addRef();
            handler->onTimer();
            handler->release();
        }
    }
}

void HostRunLoop::runFor(double seconds)
{
    // The end is fixed once, so time spent in handlers counts. A pump may return early for an
    // event, and the loop then waits for the remainder. A clock set by hand must advance during
    // the pumps, or this never returns.
    const double end = now() + seconds;
    for (double left = seconds; left > 0.0; left = end - now()) {
        pump(left);
    }
}

tresult HostRunLoop::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queryAs<Linux::IRunLoop>(this, iid, obj)) {
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace vst3host
