/*
 * Defines the panel delegate's constructor and destructor, both defaulted, out of line.
 */
#include "ui/platform/NativePanelUi.h"

namespace ui {

NativePanelUi::NativePanelUi() = default;

NativePanelUi::~NativePanelUi() = default;

} // namespace ui
