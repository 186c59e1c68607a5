#pragma once

#include "util/Ref.h"

namespace platform {
class RunLoopTimer;
}

namespace ui {

class TimerForwarder;
class TimerTask;

// Runs a task on the run loop of the thread that created it, once or repeatedly, also while the
// loop runs nested (mouse tracking, modal dialogs). Owned and deleted by its creator. Created,
// cancelled and deleted on the loop's thread; any of these may happen inside a task's run.
class Timer {
public:
    // A timer whose first run comes `delay` seconds from now and, when it repeats, every
    // `interval` seconds after that. Null on a thread without a run loop. The timer takes its own
    // reference on the task.
    static Timer* create(TimerTask* task, double delay = 0.0, double interval = 0.1, bool repeats = false);

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    // Cancels the timer and releases the task (after its run, when it is running).
    ~Timer();

    // The timer will not run again; harmless when it is finished already.
    void cancel();

private:
    Timer(util::Ref<platform::RunLoopTimer> timer, util::Ref<TimerForwarder> forwarder);

    util::Ref<platform::RunLoopTimer> m_timer;
    util::Ref<TimerForwarder> m_forwarder;
};

} // namespace ui
