#include "ui/core/Global.h"

namespace ui {

Global::~Global() = default;

} // namespace ui
