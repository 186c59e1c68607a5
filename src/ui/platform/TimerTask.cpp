#include "ui/platform/TimerTask.h"

namespace ui {

TimerTask::~TimerTask() = default;

} // namespace ui
