/*
 * Supplies the scroll pane delegate's defaulted constructor and destructor.
 */
#include "ui/widgets/panes/ScrollPaneUi.h"

namespace ui {

ScrollPaneUi::ScrollPaneUi() = default;

ScrollPaneUi::~ScrollPaneUi() = default;

} // namespace ui
