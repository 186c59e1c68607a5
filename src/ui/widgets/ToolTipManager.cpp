/*
 * Defines the manager's destructor, which is defaulted, out of line.
 */
#include "ui/widgets/ToolTipManager.h"

namespace ui {

ToolTipManager::~ToolTipManager() = default;

} // namespace ui
