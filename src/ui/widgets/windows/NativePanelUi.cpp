/*
 * Defines NativePanelUi's defaulted constructor and destructor out of line.
 */
#include "ui/widgets/windows/NativePanelUi.h"

namespace ui {

NativePanelUi::NativePanelUi() = default;

NativePanelUi::~NativePanelUi() = default;

} // namespace ui
