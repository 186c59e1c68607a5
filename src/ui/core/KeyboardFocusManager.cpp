#include "ui/core/KeyboardFocusManager.h"

namespace ui {

KeyboardFocusManager::~KeyboardFocusManager() = default;

} // namespace ui
