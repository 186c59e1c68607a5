#include "platform/DisplayLink.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <system_error>
#include <thread>

#include "util/Log.h"

namespace platform {

namespace {

using TickClock = std::chrono::steady_clock;

// The link whose thread this is, on a link's thread.
thread_local const void* t_link = nullptr;

std::atomic<int> s_startError{0};

} // namespace

// What the link's thread shares with its owner; the thread holds it too, so that it outlives a
// link deleted from its own tick.
struct DisplayLink::State {
    // Serialises start, stop and setCallback against each other.
    std::mutex controlMutex;
    // Guards the fields below but the callback and the thread.
    std::mutex mutex;
    std::condition_variable wake;
    bool stopRequested = false;
    double rate = DEFAULT_RATE;
    // Set only while the thread does not run.
    std::function<void()> callback;
    std::thread thread;
};

DisplayLink::DisplayLink() : m_state(std::make_shared<State>()) {}

DisplayLink::~DisplayLink()
{
    if (t_link == m_state.get()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DisplayLink::~DisplayLink: Deleted from its own thread; the thread ends after this tick.";
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->stopRequested = true;
        }
        m_state->thread.detach();
        return;
    }
    stop();
}

double DisplayLink::getDisplayRate(uint32_t)
{
    return DEFAULT_RATE;
}

int DisplayLink::setCallback(std::function<void()> callback)
{
    if (t_link == m_state.get()) {
        return EBUSY;
    }
    std::lock_guard<std::mutex> control(m_state->controlMutex);
    if (m_state->thread.joinable()) {
        return EBUSY;
    }
    m_state->callback = std::move(callback);
    return 0;
}

int DisplayLink::setDisplay(uint32_t display)
{
    if (display != MAIN_DISPLAY) {
        return EINVAL;
    }
    return setRate(getDisplayRate(display));
}

int DisplayLink::setRate(double rate)
{
    if (!(rate > 0.0) || !std::isfinite(rate)) {
        return EINVAL;
    }
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->rate = rate;
    }
    m_state->wake.notify_all();
    return 0;
}

double DisplayLink::getRate() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->rate;
}

int DisplayLink::start()
{
    // The first tick may delete this link before start returns: only the state is used here.
    const std::shared_ptr<State> state = m_state;
    if (t_link == state.get()) {
        return 0;
    }
    std::lock_guard<std::mutex> control(state->controlMutex);
    if (state->thread.joinable()) {
        return 0;
    }
    if (!state->callback) {
        return EINVAL;
    }
    if (const int error = s_startError.load(std::memory_order_relaxed); error != 0) {
        return error;
    }
    // Held until the thread object is stored, before the thread's first look at the state.
    std::lock_guard<std::mutex> lock(state->mutex);
    state->stopRequested = false;
    try {
        state->thread = std::thread([state]() {
            t_link = state.get();
            std::unique_lock<std::mutex> lock(state->mutex);
            const auto period = [&state]() {
                return std::chrono::duration_cast<TickClock::duration>(std::chrono::duration<double>(1.0 / state->rate));
            };
            // The first tick comes at once: a link started for a frame shows it without waiting
            // a refresh.
            TickClock::time_point next = TickClock::now() - period();
            for (;;) {
                next += period();
                if (state->wake.wait_until(lock, next, [&state]() { return state->stopRequested; })) {
                    return;
                }
                lock.unlock();
                state->callback();
                lock.lock();
                // A late tick does not make up for the ones it missed.
                const TickClock::time_point now = TickClock::now();
                if (next < now) {
                    next = now;
                }
            }
        });
    } catch (const std::system_error& error) {
        return error.code().value() != 0 ? error.code().value() : EAGAIN;
    }
    return 0;
}

int DisplayLink::stop()
{
    if (t_link == m_state.get()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DisplayLink::stop: Refused on the display link's own thread.";
        return EDEADLK;
    }
    std::lock_guard<std::mutex> control(m_state->controlMutex);
    if (!m_state->thread.joinable()) {
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stopRequested = true;
    }
    m_state->wake.notify_all();
    m_state->thread.join();
    return 0;
}

bool DisplayLink::isRunning() const
{
    if (t_link == m_state.get()) {
        return true;
    }
    std::lock_guard<std::mutex> control(m_state->controlMutex);
    return m_state->thread.joinable();
}

void DisplayLink::setStartError(int error)
{
    s_startError.store(error, std::memory_order_relaxed);
}

} // namespace platform
