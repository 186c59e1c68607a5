/*
 * Paints a popup menu as a rounded rectangle filled with the component's background colour and
 * then outlined, both spanning its full width and height.
 */
#include "ui/widgets/menus/PopupMenuUi.h"

#include "ui/core/Component.h"
#include "ui/graphics/Graphics.h"

namespace ui {
namespace {

constexpr int ARC = 4;
const Color BACKGROUND(0.98f, 0.98f, 0.98f, 1.0f);
const Color OUTLINE(0.5f, 0.5f, 0.5f, 1.0f);

} // namespace

PopupMenuUi::~PopupMenuUi() = default;

void PopupMenuUi::installUi(Component& component) { component.setBackgroundColor(BACKGROUND); }

void PopupMenuUi::paint(Graphics& g, Component& component)
{
    const int w = component.getWidth();
    const int h = component.getHeight();
    g.setColorMask(true, true, true, true);
    g.setBlendFactors(BLEND_FACTOR_SRC_ALPHA, BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    // Read from the component, not from BACKGROUND, so a colour set after installUi is the one
    // that shows.
    g.setColor(component.getBackgroundColor());
    g.setColorModulateEnabled(false);
    g.fillRoundRect(0, 0, w, h, ARC, ARC);
    g.setColor(OUTLINE);
    g.drawRoundRect(0, 0, w, h, ARC, ARC);
}

} // namespace ui
