#include "ui/platform/Toolkit.h"

namespace ui {

Toolkit::~Toolkit() = default;

} // namespace ui
