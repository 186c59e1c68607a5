#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// The lists family's component types.
extern const ComponentDescriptor LIST_TYPE;

} // namespace ui
