/*
 * Default look of a panel: it draws the background image if there is one, and otherwise nothing.
 */
#include "ui/widgets/panes/PanelUi.h"

#include "ui/graphics/Graphics.h"
#include "ui/widgets/panes/Panel.h"

namespace ui {

PanelUi::~PanelUi() = default;

Dimension PanelUi::getPreferredSize(Component& component)
{
    const Insets insets = component.getInsets();
    // Children are not counted: insets of 5 on every side give 10 by 10.
    return Dimension(insets.left + insets.right, insets.top + insets.bottom);
}

Dimension PanelUi::getMinimumSize(Component& component) { return getPreferredSize(component); }

Dimension PanelUi::getMaximumSize(Component&) { return Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT); }

void PanelUi::paint(Graphics& g, Component& component)
{
    const auto* panel = dynamic_cast<const Panel*>(&component);
    if (panel != nullptr && panel->getBackgroundImage() != nullptr) {
        // Drawn from the panel's corner at no given size, so the insets do not shift it.
        g.drawImage(panel->getBackgroundImage(), 0, 0);
    }
}

} // namespace ui
