#pragma once

#include <vector>

#include "ui/core/Transition.h"
#include "util/Ref.h"

namespace platform {
class Clock;
}

namespace ui {

class Component;
class Timer;

// Runs the panel's transitions from a 0.02 s timer on the main run loop and forgets each one
// when it has finished. The timer runs only while there are transitions. Transitions added while an update runs (by a setter's listener) join
// the list after that update, so none is skipped or updated twice. Main thread.
class TransitionManager {
public:
    static constexpr double TICK_SECONDS = 0.02;

    // The timer runs on the calling thread's run loop and reads that loop's clock; without a
    // run loop there is no timer and transitions move only through update.
    TransitionManager();
    ~TransitionManager();
    TransitionManager(const TransitionManager&) = delete;
    TransitionManager& operator=(const TransitionManager&) = delete;

    // Appends a copy and updates every transition by 0, so a new one takes its start values at
    // once and finished ones are dropped.
    void addTransition(const Transition& transition);
    // Advances every transition by the step and drops the finished ones. Ignored while an update
    // runs.
    void update(float seconds);
    // How many transitions run.
    size_t getTransitionCount() const { return m_transitions.size(); }

    // The background alpha from 0 to 1 (fadeIn) or 1 to 0 (fadeOut), linearly.
    void fadeIn(Component* component, float duration = 0.4f);
    void fadeOut(Component* component, float duration = 0.4f);
    // From above the top edge down to the current location, with an overshoot; the component
    // is made visible.
    void slideDown(Component* component, float duration = 0.4f);
    // From the current location up above the top edge.
    void slideUp(Component* component, float duration = 0.4f);

private:
    class UpdateTask;

    // Updates the transitions in the list, then lets those added meanwhile join it.
    void runUpdate(float seconds);
    // Starts the timer when transitions run and none runs; deletes it when none is left.
    void runTimerWhileNeeded();

    std::vector<Transition> m_transitions;
    std::vector<Transition> m_pending;
    // Null without a run loop.
    util::Ref<UpdateTask> m_task;
    Timer* m_timer = nullptr;
    bool m_updating = false;
};

} // namespace ui
