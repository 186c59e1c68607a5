/*
 * An event of the fixed type CHANGE_EVENT that adds nothing to its source.
 */
#include "ui/core/ChangeEvent.h"

namespace ui {

ChangeEvent::ChangeEvent(Object* source) : Event(source, CHANGE_EVENT) {}

ChangeEvent::~ChangeEvent() = default;

} // namespace ui
