/*
 * A label without text at first, which answers getGraphics with the Graphics it was built with, so
 * it can be measured and painted outside a window.
 */
#include "ui/widgets/buttons/ButtonLabel.h"

namespace ui {

ButtonLabel::ButtonLabel(Graphics* graphics) : Label(nullptr), m_graphics(graphics) {}

ButtonLabel::~ButtonLabel() = default;

Graphics* ButtonLabel::getGraphics() const { return m_graphics; }

Graphics* ButtonLabel::getGraphics() { return m_graphics; }

} // namespace ui
