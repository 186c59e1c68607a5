#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// The dial's component type, "dial".
extern const ComponentDescriptor DIAL_TYPE;

} // namespace ui
