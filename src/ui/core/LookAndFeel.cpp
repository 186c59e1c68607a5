#include "ui/core/LookAndFeel.h"

namespace ui {

LookAndFeel::~LookAndFeel() = default;

} // namespace ui
