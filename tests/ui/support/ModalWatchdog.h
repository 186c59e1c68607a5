#pragma once

// A bound on the modal runs of a test over headless windows. A dialog's show runs until the
// dialog is answered; when a test's input misses, nothing answers it and the program would hang.
// The watchdog is a timer on the run loop: when it fires while a modal run still goes on, the
// test fails and the window in front (the key window, the running dialog's) gets the window
// manager's close, which ends the run. On a manual clock the bound is in the clock's seconds: a
// waiting loop jumps to its timers, so an idle run reaches the bound at once.

#include <gtest/gtest.h>

#include "platform/HeadlessTopLevelWindow.h"
#include "platform/RunLoop.h"
#include "platform/RunLoopTimer.h"
#include "ui/widgets/windows/Dialog.h"
#include "util/RefCount.h"

namespace testsupport {

class ModalWatchdog {
public:
    static constexpr double BOUND = 60.0;

    // Armed at once: the runs that start within `seconds` end before then.
    explicit ModalWatchdog(platform::RunLoop& loop, double seconds = BOUND) : m_loop(loop), m_seconds(seconds)
    {
        arm();
    }
    ~ModalWatchdog() { disarm(); }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

    // Starts the bound again from now, for the next run.
    void arm()
    {
        disarm();
        m_timer = m_loop.addTimer(m_seconds, m_seconds, true, [this] { expire(); });
    }

private:
    void disarm()
    {
        if (m_timer != nullptr) {
            m_timer->invalidate();
            util::release(m_timer);
            m_timer = nullptr;
        }
    }

    // Fires again every bound while a run goes on (nested runs end one at a time).
    void expire()
    {
        if (ui::Dialog::getModalRunDepth() == 0) {
            disarm();
            return;
        }
        platform::HeadlessTopLevelWindow* front = platform::HeadlessTopLevelWindow::getKeyWindow();
        ADD_FAILURE() << "a modal run went on for more than " << m_seconds << " s; "
                      << (front != nullptr ? "closed" : "no window in front to close");
        if (front != nullptr) {
            front->requestClose();
        }
    }

    platform::RunLoop& m_loop;
    double m_seconds;
    platform::RunLoopTimer* m_timer = nullptr;
};

} // namespace testsupport
