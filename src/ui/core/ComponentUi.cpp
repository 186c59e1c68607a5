/*
 * Supplies the default behaviour of a component's look. Minimum and maximum size both fall back on
 * the preferred size, which is empty here, and the install, uninstall and paint hooks do nothing.
 * Drawing enters through update, which prepares the graphics state before it calls paint.
 */
#include "ui/core/ComponentUi.h"

#include "ui/core/Component.h"
#include "ui/graphics/Graphics.h"

namespace ui {

ComponentUi::~ComponentUi() = default;

bool ComponentUi::contains(Component& component, int x, int y) { return component.getBounds().contains(x, y); }

Dimension ComponentUi::getMaximumSize(Component& component) { return getPreferredSize(component); }

Dimension ComponentUi::getMinimumSize(Component& component) { return getPreferredSize(component); }

Dimension ComponentUi::getPreferredSize(Component&) { return Dimension(); }

void ComponentUi::installUi(Component&) {}

void ComponentUi::paint(Graphics&, Component&) {}

void ComponentUi::uninstallUi(Component&) {}

void ComponentUi::update(Graphics& g, Component& component)
{
    // Set even for a component that is not opaque, so paint always starts from the same state.
    g.setColorMask(true, true, true, true);
    g.setBlendFactors(BLEND_FACTOR_SRC_ALPHA, BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    g.setColor(component.getBackgroundColor());
    g.setColorModulateEnabled(false);
    if (component.isOpaque()) {
        g.fillRect(0, 0, component.getWidth(), component.getHeight());
    }
    paint(g, component);
}

} // namespace ui
