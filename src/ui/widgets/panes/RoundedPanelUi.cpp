/*
 * Paints a component as a rounded rectangle in its background colour, with a border as wide as the
 * corner radius.
 */
#include "ui/widgets/panes/RoundedPanelUi.h"

#include "ui/core/Component.h"
#include "ui/core/EmptyBorder.h"
#include "ui/graphics/Graphics.h"
#include "util/Ref.h"

namespace ui {

RoundedPanelUi::RoundedPanelUi() : RoundedPanelUi(10) {}

RoundedPanelUi::RoundedPanelUi(int radius) : m_radius(radius) {}

RoundedPanelUi::~RoundedPanelUi() = default;

// Only the insets count: the default radius of 10 gives a border of 10 per side and thus 20 by 20.
Dimension RoundedPanelUi::getPreferredSize(Component& component)
{
    const Insets insets = component.getInsets();
    return Dimension(insets.left + insets.right, insets.top + insets.bottom);
}

Dimension RoundedPanelUi::getMinimumSize(Component& component) { return getPreferredSize(component); }

Dimension RoundedPanelUi::getMaximumSize(Component&)
{
    return Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT);
}

void RoundedPanelUi::installUi(Component& component)
{
    const auto border = util::Ref<EmptyBorder>::adopt(new EmptyBorder(m_radius, m_radius, m_radius, m_radius));
    component.setBorder(border.get());
    // The fill leaves the corners outside the curve unpainted, so the component cannot claim to
    // cover its whole area.
    component.setOpaque(false);
}

void RoundedPanelUi::paint(Graphics& g, Component& component)
{
    g.setColor(component.getBackgroundColor());
    g.fillRoundRect(0, 0, component.getWidth(), component.getHeight(), m_radius, m_radius);
}

} // namespace ui
