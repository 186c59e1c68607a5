/*
 * Defines construction and destruction of the look that Viewport installs.
 */
#include "ui/widgets/panes/ViewportUi.h"

namespace ui {

ViewportUi::ViewportUi() = default;

ViewportUi::~ViewportUi() = default;

} // namespace ui
