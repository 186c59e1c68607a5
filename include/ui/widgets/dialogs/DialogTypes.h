#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// The windows and the option pane as documents make them by tag; interface files do not name
// them.
extern const ComponentDescriptor DIALOG_TYPE;
extern const ComponentDescriptor FRAME_TYPE;
extern const ComponentDescriptor OPTION_PANE_TYPE;
extern const ComponentDescriptor WINDOW_TYPE;

} // namespace ui
