#include "ui/platform/NativePanel.h"

namespace ui {

NativePanel::~NativePanel() = default;

} // namespace ui
