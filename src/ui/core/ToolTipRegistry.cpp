#include "ui/core/ToolTipRegistry.h"

namespace ui {

namespace {

// Constant-initialised, so it is null before any loaded family's initialiser sets it.
ToolTipRegistry::ToolTipMaker s_toolTipMaker = nullptr;

} // namespace

ToolTipRegistry::ToolTipMaker ToolTipRegistry::getToolTipMaker() { return s_toolTipMaker; }

void ToolTipRegistry::setToolTipMaker(ToolTipMaker maker) { s_toolTipMaker = maker; }

} // namespace ui
