#include "ui/platform/VideoTimer.h"

#include "platform/DisplayLink.h"
#include "ui/platform/TimerTask.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

VideoTimer* VideoTimer::create(TimerTask* task)
{
    if (task == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "VideoTimer::create: No task.";
        return nullptr;
    }
    auto link = std::make_unique<platform::DisplayLink>();
    // The link's callback holds the timer's reference on the task, so that the task outlives
    // every run, even one during which the timer is deleted.
    int error = link->setCallback([task = util::Ref<TimerTask>(task)]() { task->run(); });
    if (error != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "VideoTimer::create: Failed to set display link callback (" << error << ").";
        return nullptr;
    }
    error = link->setDisplay(platform::DisplayLink::MAIN_DISPLAY);
    if (error != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "VideoTimer::create: Failed to set display link display ID (" << error << ").";
        return nullptr;
    }
    error = link->start();
    if (error != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "VideoTimer::create: Failed to start display link (" << error << ").";
        return nullptr;
    }
    return new VideoTimer(std::move(link));
}

VideoTimer::VideoTimer(std::unique_ptr<platform::DisplayLink> link) : m_link(std::move(link)) {}

VideoTimer::~VideoTimer() = default;

void VideoTimer::cancel()
{
    m_link->stop();
}

} // namespace ui
