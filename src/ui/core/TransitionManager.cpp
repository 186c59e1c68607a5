/*
 * Keeps the running transitions and advances them from a repeating timer that exists only while
 * there are any. Adding a transition runs an update with a step of 0, which applies its start
 * values and starts the timer; later ticks go through the task to update, which drops finished
 * transitions. Setters can reach listeners that call back into the manager, so m_updating guards
 * the list and additions made meanwhile wait in m_pending. The fades and slides only build
 * transitions and add them.
 */
#include "ui/core/TransitionManager.h"

#include <utility>

#include "platform/RunLoop.h"
#include "ui/core/Component.h"
#include "ui/platform/Timer.h"
#include "ui/platform/TimerTask.h"
#include "util/Log.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {

// Each tick advances the transitions by the time since the previous tick, read from the clock
// of the run loop that runs the timer (the event clock's scale).
class TransitionManager::UpdateTask : public TimerTask {
public:
    UpdateTask(TransitionManager& manager, const platform::Clock* clock)
        : m_manager(manager), m_clock(clock), m_last(now())
    {
    }

    // The timer starts again: the next step counts from now.
    void restart() { m_last = now(); }

    void run() override
    {
        const double time = now();
        const auto step = static_cast<float>(time - m_last);
        // Ticks at 10.00 and 10.05 give a step of 0.05, and a late tick gives one longer step, so
        // no time is lost. The task touches none of its own members after the update.
        m_last = time;
        m_manager.update(step);
    }

private:
    double now() const { return m_clock != nullptr ? m_clock->getTime() : util::get_time(); }

    TransitionManager& m_manager;
    const platform::Clock* m_clock;
    // Must stay declared after m_clock: its initialiser calls now(), which reads m_clock.
    double m_last;
};

TransitionManager::TransitionManager()
{
    // Without a run loop on construction there is no task, so no timer is ever made and
    // transitions move on only when update is called from elsewhere.
    if (platform::RunLoop* loop = platform::RunLoop::current()) {
        m_task = util::Ref<UpdateTask>::adopt(new UpdateTask(*this, &loop->getClock()));
    }
}

TransitionManager::~TransitionManager()
{
    delete m_timer;
    m_timer = nullptr;
}

void TransitionManager::runTimerWhileNeeded()
{
    if (m_transitions.empty()) {
        // Also from the timer's own run, which the timer allows.
        delete std::exchange(m_timer, nullptr);
        return;
    }
    if (m_timer == nullptr && m_task) {
        // Without the restart, the first step would include the idle time: after 30 seconds
        // without transitions, a new one-second fade would end on its first tick.
        m_task->restart();
        m_timer = Timer::create(m_task.get(), TICK_SECONDS, TICK_SECONDS, true);
    }
}

void TransitionManager::addTransition(const Transition& transition)
{
    // Growing m_transitions now could move the very transition whose update is on the stack.
    if (m_updating) {
        m_pending.push_back(transition);
        return;
    }
    m_transitions.push_back(transition);
    runUpdate(0.0f);
}

void TransitionManager::update(float seconds)
{
    if (!m_updating) {
        runUpdate(seconds);
    }
}

void TransitionManager::runUpdate(float seconds)
{
    // Rounds for transitions that setters' listeners add; a listener that adds one on every
    // update cannot hold the loop: after the last round its additions wait for the next tick.
    constexpr int MAX_ROUNDS = 16;
    m_updating = true;
    // The index carries over from round to round, so nothing gets the step twice. If one of three
    // transitions finishes, the round ends with i at 2, and the newcomers appended from index 2
    // are the only ones the next round updates.
    size_t i = 0;
    float step = seconds;
    for (int round = 0; round < MAX_ROUNDS; ++round) {
        while (i < m_transitions.size()) {
            m_transitions[i].update(step);
            if (m_transitions[i].isFinished()) {
                // The next transition slides into this index, so i must stay as it is.
                m_transitions.erase(m_transitions.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        if (m_pending.empty()) {
            break;
        }
        // The newcomers join at the end and take their start values with a step of 0.
        for (Transition& t : m_pending) {
            m_transitions.push_back(t);
        }
        m_pending.clear();
        step = 0.0f;
    }
    for (Transition& t : m_pending) {
        m_transitions.push_back(t);
    }
    m_pending.clear();
    m_updating = false;
    runTimerWhileNeeded();
}

void TransitionManager::fadeIn(Component* component, float duration)
{
    if (component == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TransitionManager::fadeIn: no component.";
        return;
    }
    // Both ends share the red, green and blue of this moment, so only alpha moves; it starts at 0
    // whatever it was before.
    const Color c = component->getBackgroundColor();
    const float from[4] = {c.getRed(), c.getGreen(), c.getBlue(), 0.0f};
    const float to[4] = {c.getRed(), c.getGreen(), c.getBlue(), 1.0f};
    addTransition(Transition(component, TRANSITION_TYPE_BACKGROUND_COLOR, from, to, duration, EASING_LINEAR));
}

void TransitionManager::fadeOut(Component* component, float duration)
{
    if (component == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TransitionManager::fadeOut: no component.";
        return;
    }
    const Color c = component->getBackgroundColor();
    const float from[4] = {c.getRed(), c.getGreen(), c.getBlue(), 1.0f};
    const float to[4] = {c.getRed(), c.getGreen(), c.getBlue(), 0.0f};
    addTransition(Transition(component, TRANSITION_TYPE_BACKGROUND_COLOR, from, to, duration, EASING_LINEAR));
}

void TransitionManager::slideDown(Component* component, float duration)
{
    if (component == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TransitionManager::slideDown: no component.";
        return;
    }
    const auto x = static_cast<float>(component->getX());
    const float from[2] = {x, -static_cast<float>(component->getHeight())};
    // The slide ends at the y the component has now, so it must stand at its final place before
    // the call. With a height of 40 and y of 10 it runs from -40 to 10.
    const float to[2] = {x, static_cast<float>(component->getY())};
    // A transition that finishes at once is erased inside addTransition along with its reference,
    // yet the component is still needed below.
    const util::Ref<Component> keepAlive(component);
    addTransition(Transition(component, TRANSITION_TYPE_LOCATION, from, to, duration, EASING_BACK_OUT));
    // Shown only after the zero step has moved it to its start, so that it does not appear at its
    // final place first.
    component->setVisible(true);
}

void TransitionManager::slideUp(Component* component, float duration)
{
    if (component == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TransitionManager::slideUp: no component.";
        return;
    }
    const auto x = static_cast<float>(component->getX());
    const float from[2] = {x, static_cast<float>(component->getY())};
    // A component 40 high ends at y = -40, its lower edge at 0. It stays there, still visible, and
    // needs its old location back before a slideDown.
    const float to[2] = {x, -static_cast<float>(component->getHeight())};
    addTransition(Transition(component, TRANSITION_TYPE_LOCATION, from, to, duration, EASING_BACK_IN));
}

} // namespace ui
