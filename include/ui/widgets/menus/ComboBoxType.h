#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// The combo box's component type, "combo-box".
extern const ComponentDescriptor COMBO_BOX_TYPE;

} // namespace ui
