#include "ui/core/EventDispatcher.h"

namespace ui {

EventDispatcher::~EventDispatcher() = default;

} // namespace ui
