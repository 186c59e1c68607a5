#pragma once

#include "ui/base/Object.h"

namespace ui {

// The work of one timer tick. A timer (Timer, VideoTimer) holds one reference on its task for as
// long as the timer exists, so creators may release theirs right after creating the timer.
class TimerTask : public Object {
public:
    ~TimerTask() override;

    // One tick: on the run loop's thread for a Timer, on the display-link thread for a VideoTimer.
    virtual void run() = 0;
};

} // namespace ui
