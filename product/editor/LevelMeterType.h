#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace vantor {

// The level meter's component type: documents make it by the tag "level-meter"; interface files
// do not name it (its scripts make it).
extern const ui::ComponentDescriptor LEVEL_METER_TYPE;

} // namespace vantor
