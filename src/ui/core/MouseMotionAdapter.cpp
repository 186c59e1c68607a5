/*
 * Empty drag and move callbacks, for subclasses that need only one.
 */
#include "ui/core/MouseMotionAdapter.h"

namespace ui {

MouseMotionAdapter::~MouseMotionAdapter() = default;

void MouseMotionAdapter::mouseDragged(MouseEvent&) {}

void MouseMotionAdapter::mouseMoved(MouseEvent&) {}

} // namespace ui
