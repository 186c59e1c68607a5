/*
 * The default border: it takes no room, reports itself as not opaque and paints nothing.
 */
#include "ui/core/Border.h"

namespace ui {

Border::~Border() = default;

Insets Border::getBorderInsets(Component&) const { return Insets(0, 0, 0, 0); }

bool Border::isBorderOpaque() const { return false; }

void Border::paintBorder(Component&, Graphics&, int, int, int, int) {}

} // namespace ui
