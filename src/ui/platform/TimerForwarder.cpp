#include "TimerForwarder.h"

#include "ui/platform/TimerTask.h"

namespace ui {

namespace {

// Registers the class when the module loads and disposes of it when the module goes.
class Registration {
public:
    Registration() : m_class(util::allocate_unique_class_pair(nullptr, "UITimerForwarder", 0)) {}
    ~Registration() { util::dispose_class_pair(m_class); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    util::ClassPair* m_class;
};

const Registration s_registration;

} // namespace

TimerForwarder::TimerForwarder(TimerTask* task) : m_task(task) {}

// The handle is cleared before the task goes.
TimerForwarder::~TimerForwarder() { m_task.reset(); }

void TimerForwarder::runTaskForTimer()
{
    if (m_task) {
        m_task->run();
    }
}

const util::ClassPair* TimerForwarder::getClass()
{
    return s_registration.m_class;
}

} // namespace ui
