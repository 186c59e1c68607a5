/*
 * Defines PaintPattern's destructor out of line, with the default behaviour.
 */
#include "ui/graphics/PaintPattern.h"

namespace ui {

PaintPattern::~PaintPattern() = default;

} // namespace ui
