/*
 * Waits for descriptors, posted tasks and timers, and runs their callbacks on the thread that
 * calls it. runOnce goes through dispatchWatches, then runDue, which runs the tasks, then the
 * timers, then arms the driver's timer again. A host with its own event loop can instead wait on
 * the one descriptor of getDriverFileDescriptor, an epoll set that mirrors the watches, the
 * wake-up descriptor and the next timer. Only the task queue is locked; timers and watches belong
 * to the loop's thread.
 */
#include "platform/RunLoop.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include "platform/SystemClock.h"
#include "util/Log.h"

namespace platform {

namespace {

// The newest loop still alive on this thread; older ones hang behind it through m_previous.
thread_local RunLoop* t_current = nullptr;

// Longer waits are made without a time-out.
constexpr double MAX_TIMED_WAIT = 1e9;

// poll reports errors and hang-ups unasked, so a watch may get WATCH_ERROR without having
// requested it, possibly together with WATCH_READ.
unsigned to_watch_events(short revents)
{
    unsigned events = 0;
    if ((revents & POLLIN) != 0) {
        events |= RunLoop::WATCH_READ;
    }
    if ((revents & POLLOUT) != 0) {
        events |= RunLoop::WATCH_WRITE;
    }
    if ((revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        events |= RunLoop::WATCH_ERROR;
    }
    return events;
}

short to_poll_events(unsigned events)
{
    return short(((events & RunLoop::WATCH_READ) != 0 ? POLLIN : 0) | ((events & RunLoop::WATCH_WRITE) != 0 ? POLLOUT : 0));
}

uint32_t to_epoll_events(unsigned events)
{
    return ((events & RunLoop::WATCH_READ) != 0 ? EPOLLIN : 0u) | ((events & RunLoop::WATCH_WRITE) != 0 ? EPOLLOUT : 0u);
}

} // namespace

RunLoop::RunLoop(Clock* clock)
    : m_clock(clock != nullptr ? clock : &SystemClock::instance()), m_previous(t_current)
{
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "RunLoop::RunLoop: Failed to create the wake-up descriptor (" << errno << ").";
    }
    t_current = this;
}

RunLoop::~RunLoop()
{
    // invalidate() takes the timer out of m_timers through removeTimer, which is what ends this
    // loop. Timers still held by callers lose their loop pointer, so invalidating them later does
    // nothing.
    while (!m_timers.empty()) {
        m_timers.back()->invalidate();
    }
    m_watches.clear();
    {
        std::lock_guard<std::mutex> lock(m_taskMutex);
        m_tasks.clear();
    }
    if (m_wakeFd >= 0) {
        close(m_wakeFd);
    }
    if (m_driverFd >= 0) {
        close(m_driverFd);
    }
    if (m_driverTimerFd >= 0) {
        close(m_driverTimerFd);
    }
    // Loops of a thread may go in any order (two editors closed in the order they opened): the
    // loop made after this one, if still there, inherits this one's predecessor, so that no
    // loop is ever handed back after it has gone.
    if (t_current == this) {
        t_current = m_previous;
        return;
    }
    for (RunLoop* later = t_current; later != nullptr; later = later->m_previous) {
        if (later->m_previous == this) {
            later->m_previous = m_previous;
            break;
        }
    }
}

RunLoop* RunLoop::current()
{
    return t_current;
}

RunLoopTimer* RunLoop::addTimer(double delay, double interval, bool repeats, std::function<void()> callback)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes 0; the
    // interval below is treated the same way.
    if (!(delay > 0.0)) {
        delay = 0.0;
    }
    if (!(interval >= MIN_INTERVAL)) {
        interval = MIN_INTERVAL;
    }
    // The caller's reference.
    auto timer = util::Ref<RunLoopTimer>::adopt(
        new RunLoopTimer(this, m_clock->getTime() + delay, interval, repeats, m_nextSequence++, std::move(callback)));
    // The loop's reference, dropped when the timer is invalidated.
    m_timers.push_back(timer);
    // The new timer may be due before the one the driver is armed for.
    armDriverTimer();
    return timer.release();
}

double RunLoop::getNextTimerTime() const
{
    double next = std::numeric_limits<double>::infinity();
    for (const util::Ref<RunLoopTimer>& timer : m_timers) {
        // A firing timer keeps its old, past fire time until its callback returns; counted here,
        // it would make a nested run spin without waiting.
        if (!timer->m_firing) {
            next = std::min(next, timer->m_fireTime);
        }
    }
    return next;
}

// Other threads may call this: it touches just the locked queue and the wake-up descriptor. The
// task is queued before the write, so a loop that wakes finds it.
void RunLoop::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_taskMutex);
        m_tasks.push_back(std::move(task));
    }
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        // A full counter (EAGAIN) is readable already.
        [[maybe_unused]] const ssize_t written = write(m_wakeFd, &one, sizeof(one));
    }
}

uint64_t RunLoop::addWatch(int fd, unsigned events, WatchCallback callback)
{
    if (fd < 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "RunLoop::addWatch: Invalid file descriptor (" << fd << ").";
        return 0;
    }
    const uint64_t id = m_nextWatch++;
    // Shared, so that dispatchWatches can hold a watch whose callback removes it.
    m_watches.emplace(id, std::make_shared<Watch>(Watch{fd, events, std::move(callback)}));
    updateDriverWatch(fd);
    return id;
}

void RunLoop::removeWatch(uint64_t watch)
{
    const auto found = m_watches.find(watch);
    if (found == m_watches.end()) {
        return;
    }
    const int fd = found->second->fd;
    m_watches.erase(found);
    updateDriverWatch(fd);
}

// Tasks come first, so a timer without delay added by a task already fires in this pass.
void RunLoop::runDue()
{
    runTasks();
    runTimers();
    armDriverTimer();
}

int RunLoop::getDriverFileDescriptor()
{
    // Made on the first request. A failure is remembered, so it is neither retried nor logged
    // again.
    if (m_driverFd >= 0 || m_driverFailed) {
        return m_driverFd;
    }
    m_driverFd = epoll_create1(EPOLL_CLOEXEC);
    m_driverTimerFd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    epoll_event wake{};
    wake.events = EPOLLIN;
    epoll_event timer = wake;
    if (m_driverFd < 0 || m_driverTimerFd < 0 || m_wakeFd < 0
        || epoll_ctl(m_driverFd, EPOLL_CTL_ADD, m_wakeFd, &wake) != 0
        || epoll_ctl(m_driverFd, EPOLL_CTL_ADD, m_driverTimerFd, &timer) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "RunLoop: Failed to make the driver's descriptor (" << errno << ").";
        for (int* fd : {&m_driverFd, &m_driverTimerFd}) {
            if (*fd >= 0) {
                close(*fd);
            }
            *fd = -1;
        }
        m_driverFailed = true;
        return -1;
    }
    // Watches and timers added before the set existed were skipped by the two update methods, so
    // they are brought in now.
    for (const auto& [id, watch] : m_watches) {
        updateDriverWatch(watch->fd);
    }
    armDriverTimer();
    return m_driverFd;
}

// epoll keeps one entry per descriptor, so the events of all watches on it are merged. With one
// watch reading and another writing on descriptor 7, the entry asks for both; removing the writer
// changes it to reading alone.
void RunLoop::updateDriverWatch(int fd)
{
    if (m_driverFd < 0) {
        return;
    }
    unsigned events = 0;
    bool watched = false;
    for (const auto& [id, watch] : m_watches) {
        if (watch->fd == fd) {
            events |= watch->events;
            watched = true;
        }
    }
    const auto registered = m_driverWatches.find(fd);
    if (!watched) {
        if (registered != m_driverWatches.end()) {
            // A descriptor closed already has left the set by itself.
            epoll_ctl(m_driverFd, EPOLL_CTL_DEL, fd, nullptr);
            m_driverWatches.erase(registered);
        }
        return;
    }
    if (registered != m_driverWatches.end() && registered->second == events) {
        return;
    }
    epoll_event event{};
    event.events = to_epoll_events(events);
    event.data.fd = fd;
    const int operation = registered != m_driverWatches.end() ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
    if (epoll_ctl(m_driverFd, operation, fd, &event) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "RunLoop: File descriptor " << fd << " cannot be waited for (" << errno << ").";
        // Forgotten, so that the next change on this descriptor starts over with an add.
        m_driverWatches.erase(fd);
        return;
    }
    m_driverWatches[fd] = events;
}

void RunLoop::armDriverTimer()
{
    if (m_driverTimerFd < 0) {
        return;
    }
    // Read first: an expiry of the earlier arming leaves the descriptor readable.
    uint64_t expirations = 0;
    [[maybe_unused]] const ssize_t read_ = read(m_driverTimerFd, &expirations, sizeof(expirations));
    // The interval stays zero, so the timer expires once; without a pending timer the value stays
    // zero too, which disarms it.
    itimerspec arming{};
    const double next = getNextTimerTime();
    if (next < MAX_TIMED_WAIT) {
        // At least a nanosecond: a zero time disarms.
        const double delay = std::max(next - m_clock->getTime(), 1e-9);
        // A delay of 1.25 s becomes 1 s and 250000000 ns. An overdue timer gets 1 ns and so wakes
        // the host at once.
        arming.it_value.tv_sec = time_t(delay);
        arming.it_value.tv_nsec = std::max(long((delay - double(arming.it_value.tv_sec)) * 1e9), 1L);
    }
    timerfd_settime(m_driverTimerFd, 0, &arming, nullptr);
}

void RunLoop::runOnce(double timeout)
{
    // A negative or NaN time-out means no waiting.
    double wait = timeout >= 0.0 ? timeout : 0.0;
    if (hasTasks()) {
        wait = 0.0;
    }
    const double untilTimer = getNextTimerTime() - m_clock->getTime();
    // The nearest timer cuts the wait short: with a time-out of 5 s and a timer due in 0.2 s, it
    // is 0.2 s.
    wait = std::max(0.0, std::min(wait, untilTimer));
    // Descriptors that are ready now go first. Only when there are none may the clock skip the
    // time; if it declines, or the wait is too long to be timed, the loop really waits.
    if (dispatchWatches(0.0) == 0 && wait > 0.0) {
        if (!(wait < MAX_TIMED_WAIT && m_clock->skip(wait))) {
            dispatchWatches(wait);
        }
    }
    runDue();
}

void RunLoop::run()
{
    ++m_depth;
    while (!m_stopRequested) {
        runOnce(std::numeric_limits<double>::infinity());
    }
    // Cleared on the way out, so one stop() ends just the innermost run and an outer one goes on.
    m_stopRequested = false;
    --m_depth;
}

void RunLoop::stop()
{
    // Ignored outside run(): a request left standing would end the next run before its first pass.
    if (m_depth > 0) {
        m_stopRequested = true;
    }
}

void RunLoop::runTasks()
{
    if (m_wakeFd >= 0) {
        uint64_t count = 0;
        // The counter is emptied before the queue is taken. A task posted in between costs one
        // needless wake-up; in the reverse order its signal could be swallowed while the task
        // stayed queued, and a host waiting on the driver's descriptor would not wake for it.
        [[maybe_unused]] const ssize_t read_ = read(m_wakeFd, &count, sizeof(count));
    }
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_taskMutex);
        // Run outside the lock, so that a task may post others; those wait for the next pass.
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) {
        if (task) {
            task();
        }
    }
}

// Fires each due timer at most once per pass, earliest first and in order of creation on a tie.
// The list is searched anew after each callback, since a callback may add or remove timers. Timers
// created during the pass have a sequence of at least newest and wait for the next one.
void RunLoop::runTimers()
{
    const uint64_t pass = ++m_passes;
    const uint64_t newest = m_nextSequence;
    const double now = m_clock->getTime();
    for (;;) {
        RunLoopTimer* due = nullptr;
        for (const util::Ref<RunLoopTimer>& timer : m_timers) {
            if (timer->m_firing || timer->m_pass == pass || timer->m_sequence >= newest || !(timer->m_fireTime <= now)) {
                continue;
            }
            if (due == nullptr || timer->m_fireTime < due->m_fireTime
                || (timer->m_fireTime == due->m_fireTime && timer->m_sequence < due->m_sequence)) {
                due = timer.get();
            }
        }
        if (due == nullptr) {
            return;
        }
        due->m_pass = pass;
        fire(due);
    }
}

void RunLoop::fire(RunLoopTimer* timer)
{
    // Keeps the timer while its callback may invalidate it and drop every other reference.
    const util::Ref<RunLoopTimer> hold(timer);
    // While set, nested runs pass over this timer, and invalidate() leaves the callback in place.
    timer->m_firing = true;
    if (timer->m_callback) {
        timer->m_callback();
    }
    timer->m_firing = false;
    if (!timer->isValid()) {
        // Invalidated during its run: the callback goes now that it has returned.
        std::function<void()> callback;
        callback.swap(timer->m_callback);
        return;
    }
    if (!timer->m_repeats) {
        timer->invalidate();
        return;
    }
    // The next run on the timer's own schedule, after now; runs missed meanwhile are dropped.
    const double now = m_clock->getTime();
    const double interval = timer->m_interval;
    double next = timer->m_fireTime + interval;
    if (!(next > now)) {
        // With a fire time of 10.0, an interval of 0.5 and now at 11.3, floor(2.6) + 1 is 3 steps,
        // so the next run is at 11.5 and those of 10.5 and 11.0 are dropped.
        next = timer->m_fireTime + (std::floor((now - timer->m_fireTime) / interval) + 1.0) * interval;
        // Rounding can still leave the result at or before now.
        if (!(next > now)) {
            next = now + interval;
        }
    }
    timer->m_fireTime = next;
}

// Polls a snapshot of the watches, since callbacks may add or remove some. The result counts the
// wake-up descriptor too, so a posted task also ends the wait; a time-out or a failed poll, such
// as one interrupted by a signal, gives 0.
int RunLoop::dispatchWatches(double timeout)
{
    std::vector<pollfd> fds;
    std::vector<std::pair<uint64_t, std::shared_ptr<Watch>>> watches;
    fds.reserve(m_watches.size() + 1);
    watches.reserve(m_watches.size());
    if (m_wakeFd >= 0) {
        fds.push_back(pollfd{m_wakeFd, POLLIN, 0});
    }
    for (const auto& [id, watch] : m_watches) {
        fds.push_back(pollfd{watch->fd, to_poll_events(watch->events), 0});
        watches.emplace_back(id, watch);
    }
    timespec wait{};
    if (timeout < MAX_TIMED_WAIT) {
        wait.tv_sec = time_t(timeout);
        wait.tv_nsec = long((timeout - double(wait.tv_sec)) * 1e9);
    }
    const int ready = ppoll(fds.data(), fds.size(), timeout < MAX_TIMED_WAIT ? &wait : nullptr, nullptr);
    if (ready <= 0) {
        return 0;
    }
    // The wake-up descriptor, if there is one, shifts the watches by one place.
    const size_t first = m_wakeFd >= 0 ? 1 : 0;
    for (size_t i = 0; i < watches.size(); ++i) {
        const short revents = fds[first + i].revents;
        const auto& [id, watch] = watches[i];
        const auto found = m_watches.find(id);
        // Removed by an earlier callback of this round.
        if (revents == 0 || found == m_watches.end() || found->second != watch) {
            continue;
        }
        if ((revents & POLLNVAL) != 0) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "RunLoop: File descriptor " << watch->fd << " is not open; its watch is removed.";
            // A closed descriptor would be reported at every poll and keep the loop from sleeping.
            // The snapshot still holds the watch, so its callback is told once more.
            m_watches.erase(found);
        }
        if (watch->callback) {
            watch->callback(watch->fd, to_watch_events(revents));
        }
    }
    return ready;
}

util::Ref<RunLoopTimer> RunLoop::removeTimer(RunLoopTimer* timer)
{
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [timer](const util::Ref<RunLoopTimer>& armed) { return armed.get() == timer; });
    if (found == m_timers.end()) {
        return nullptr;
    }
    // Handed to the caller instead of dropped here, so that the timer outlives the rest of its own
    // invalidate().
    util::Ref<RunLoopTimer> taken = std::move(*found);
    m_timers.erase(found);
    return taken;
}

bool RunLoop::hasTasks()
{
    std::lock_guard<std::mutex> lock(m_taskMutex);
    return !m_tasks.empty();
}

} // namespace platform
