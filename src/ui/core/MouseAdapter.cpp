/*
 * Gives the mouse button and enter/exit callbacks empty bodies, so a subclass overrides only those
 * it needs.
 */
#include "ui/core/MouseAdapter.h"

namespace ui {

MouseAdapter::~MouseAdapter() = default;

void MouseAdapter::mouseClicked(MouseEvent&) {}

void MouseAdapter::mouseEntered(MouseEvent&) {}

void MouseAdapter::mouseExited(MouseEvent&) {}

void MouseAdapter::mousePressed(MouseEvent&) {}

void MouseAdapter::mouseReleased(MouseEvent&) {}

} // namespace ui
