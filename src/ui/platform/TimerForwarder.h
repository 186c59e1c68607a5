#pragma once

#include "util/ClassPair.h"
#include "util/Ref.h"
#include "util/RefCount.h"

namespace ui {

class TimerTask;

// The target of a run-loop timer: holds the timer's task and runs it on each tick. Its run-time
// class is registered as "UITimerForwarder" plus the first free counter when the module loads.
class TimerForwarder : public util::RefCount {
public:
    // Retains the task; a null task is kept as null.
    explicit TimerForwarder(TimerTask* task);
    // Releases the task.
    ~TimerForwarder() override;

    // Runs the task, when there is one.
    void runTaskForTimer();

    // The registered class; null when none could be registered.
    static const util::ClassPair* getClass();

private:
    util::Ref<TimerTask> m_task;
};

} // namespace ui
