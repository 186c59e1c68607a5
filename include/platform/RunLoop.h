#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/RunLoopTimer.h"
#include "util/Ref.h"

namespace platform {

// A thread's event loop: timers, tasks posted from any thread and file-descriptor watches.
//
// The thread that makes a loop gets it as its current loop (current()) until the loop is
// destroyed; a thread that made none has none. The loop runs its own poll(2) wait (run, runOnce),
// or is driven from outside, for example by a host's run loop: the driver calls runDue when a
// timer is due (getNextTimerTime) or when the wake-up descriptor (getWakeFileDescriptor) becomes
// readable, or runOnce(0), which also serves the watches without waiting.
//
// run nests: a timer or task may run the loop again (a modal dialog) until stop; timers, tasks
// and watches keep running in nested runs. A timer never runs again while its own callback runs.
//
// Everything but post on the loop's thread. A loop is not destroyed inside its own callbacks;
// another thread ends a run by posting a task that calls stop.
class RunLoop {
public:
    // Events of a watch, asked for and reported.
    enum : unsigned { WATCH_READ = 1, WATCH_WRITE = 2, WATCH_ERROR = 4 };
    using WatchCallback = std::function<void(int fd, unsigned events)>;

    // A repeating timer's interval is at least this long (0.1 ms).
    static constexpr double MIN_INTERVAL = 0.0001;

    // Becomes the calling thread's current loop. The clock (not owned) must outlive the loop;
    // null means the monotonic clock.
    explicit RunLoop(Clock* clock = nullptr);
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    // Invalidates the armed timers, drops the posted tasks and the watches, and gives the thread
    // back the loop that was current before (the newest one still there: loops may go in any
    // order).
    ~RunLoop();

    // The calling thread's loop, or null.
    static RunLoop* current();

    Clock& getClock() const { return *m_clock; }

    // Arms a timer whose first run comes `delay` seconds from now (a negative or NaN delay counts
    // as 0) and, when it repeats, every `interval` seconds after that (at least MIN_INTERVAL). A
    // repeating timer that falls behind runs once and resumes on its schedule. Returns a new
    // reference for the caller.
    RunLoopTimer* addTimer(double delay, double interval, bool repeats, std::function<void()> callback);
    // When the earliest armed timer is due; infinity when none is armed.
    double getNextTimerTime() const;

    // Queues a task for the loop's thread and wakes the loop. Any thread, as long as the loop
    // exists.
    void post(std::function<void()> task);

    // Watches a file descriptor for the given events; the callback gets the events that occurred.
    // Returns the watch's id; 0, with a warning, for a negative descriptor. A descriptor that is not
    // open is reported once with WATCH_ERROR and its watch removed.
    uint64_t addWatch(int fd, unsigned events, WatchCallback callback);
    // Unknown or removed ids are ignored. Safe inside any callback.
    void removeWatch(uint64_t watch);

    // Runs the posted tasks, then every timer due now, each once. Tasks posted and timers armed
    // meanwhile wait for the next call. What an outside driver calls.
    void runDue();
    // Waits at most `timeout` seconds (infinity: until something happens) for a timer, a task or
    // a watched event, then runs what is ready.
    void runOnce(double timeout);
    // Runs until stop is called for this run.
    void run();
    // Ends the innermost run once control returns to it; ignored outside run.
    void stop();
    // How many runs are in progress (nested runs count).
    int getRunDepth() const { return m_depth; }

    // Readable while tasks are posted and not yet run; -1 when it could not be made (then a
    // waiting run wakes only for timers and watches).
    int getWakeFileDescriptor() const { return m_wakeFd; }
    // One descriptor for an outside driver that waits in a poll of its own instead of calling
    // at a fixed rate: readable while tasks wait, a watched descriptor is ready or a timer is
    // due (an epoll set over the wake-up descriptor, the watches and a timer descriptor kept
    // armed for the earliest timer). The driver then calls runOnce(0). Made on the first call;
    // -1, logged, when it could not be made. Only for a loop on the system clock.
    int getDriverFileDescriptor();

private:
    friend class RunLoopTimer;

    struct Watch {
        int fd;
        unsigned events;
        WatchCallback callback;
    };

    void runTasks();
    void runTimers();
    void fire(RunLoopTimer* timer);
    // Waits at most `timeout` seconds for the watched descriptors and the wake-up descriptor, then
    // runs the callbacks of the watches that are ready. Returns how many descriptors were ready.
    int dispatchWatches(double timeout);
    // Takes the timer out of the armed ones and hands over the loop's reference (null when it
    // is not armed).
    util::Ref<RunLoopTimer> removeTimer(RunLoopTimer* timer);
    bool hasTasks();
    // The driver's set follows the watches: a descriptor is in it with the union of the
    // events its watches ask for.
    void updateDriverWatch(int fd);
    // Arms the driver's timer descriptor for the earliest timer (disarms it without one).
    void armDriverTimer();

    Clock* m_clock;
    RunLoop* m_previous;
    int m_wakeFd = -1;
    int m_driverFd = -1;
    int m_driverTimerFd = -1;
    bool m_driverFailed = false;
    // The events each descriptor of the driver's set is registered with.
    std::map<int, unsigned> m_driverWatches;
    int m_depth = 0;
    bool m_stopRequested = false;
    uint64_t m_nextSequence = 0;
    uint64_t m_nextWatch = 1;
    uint64_t m_passes = 0;
    // Armed timers, each retained by the loop.
    std::vector<util::Ref<RunLoopTimer>> m_timers;
    std::map<uint64_t, std::shared_ptr<Watch>> m_watches;
    std::mutex m_taskMutex;
    std::vector<std::function<void()>> m_tasks;
};

} // namespace platform
