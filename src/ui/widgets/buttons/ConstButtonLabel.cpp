/*
 * A label that gives out its graphics only through const access; on a label that is not const,
 * getGraphics returns null.
 */
#include "ui/widgets/buttons/ConstButtonLabel.h"

namespace ui {

ConstButtonLabel::ConstButtonLabel(Graphics* graphics) : Label(nullptr), m_graphics(graphics) {}

ConstButtonLabel::~ConstButtonLabel() = default;

Graphics* ConstButtonLabel::getGraphics() const { return m_graphics; }

Graphics* ConstButtonLabel::getGraphics() { return nullptr; }

} // namespace ui
