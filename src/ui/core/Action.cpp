#include "ui/core/Action.h"

namespace ui {

Action::~Action() = default;

} // namespace ui
