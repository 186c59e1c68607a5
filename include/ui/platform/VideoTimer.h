#pragma once

#include <memory>

namespace platform {
class DisplayLink;
}

namespace ui {

class TimerTask;

// Runs a task once per refresh of the main display, on the display link's thread, concurrently
// with the main thread. Owned and deleted by its creator on the main thread.
class VideoTimer {
public:
    // A running timer; the first run may come before create returns. Null, with a warning, when
    // the display link cannot be set up or started, or without a task. The timer takes its own
    // reference on the task.
    static VideoTimer* create(TimerTask* task);

    VideoTimer(const VideoTimer&) = delete;
    VideoTimer& operator=(const VideoTimer&) = delete;
    // Stops the display link as cancel does, then releases it and the task.
    ~VideoTimer();

    // Stops the display link: a run in progress finishes before cancel returns and none comes
    // after. Refused, with a warning, inside the task's own run.
    void cancel();

private:
    explicit VideoTimer(std::unique_ptr<platform::DisplayLink> link);

    std::unique_ptr<platform::DisplayLink> m_link;
};

} // namespace ui
