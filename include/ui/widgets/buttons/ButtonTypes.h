#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// The buttons family's component types.
extern const ComponentDescriptor BUTTON_TYPE;
extern const ComponentDescriptor CHECK_BOX_TYPE;
extern const ComponentDescriptor LABEL_TYPE;
extern const ComponentDescriptor TOGGLE_BUTTON_TYPE;

} // namespace ui
