/*
 * Component that draws nothing and reports three stored sizes, so that a layout can treat it as
 * space.
 */
#include "ui/widgets/panes/Filler.h"

namespace ui {

Filler::Filler(const Dimension& minimum, const Dimension& preferred, const Dimension& maximum)
    : m_minimumSize(minimum), m_maximumSize(maximum), m_preferredSize(preferred)
{
}

Filler::~Filler() = default;

// The sizes are stored as given: nothing checks that the minimum stays below the preferred or
// maximum size.
void Filler::changeShape(const Dimension& minimum, const Dimension& preferred, const Dimension& maximum)
{
    m_minimumSize = minimum;
    m_preferredSize = preferred;
    m_maximumSize = maximum;
}

Dimension Filler::getMaximumSize() const { return m_maximumSize; }
Dimension Filler::getMinimumSize() const { return m_minimumSize; }
Dimension Filler::getPreferredSize() const { return m_preferredSize; }

void Filler::paintComponent(Graphics&) {}

} // namespace ui
