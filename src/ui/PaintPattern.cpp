#include "ui/PaintPattern.h"

namespace ui {

PaintPattern::~PaintPattern() = default;

} // namespace ui
