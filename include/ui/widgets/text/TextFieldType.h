#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// The text field's component type, "text-field".
extern const ComponentDescriptor TEXT_FIELD_TYPE;

} // namespace ui
