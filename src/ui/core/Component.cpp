#include "ui/core/Component.h"

namespace ui {

Component::Component() = default;

Component::~Component() = default;

} // namespace ui
