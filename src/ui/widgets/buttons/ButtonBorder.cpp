/*
 * Draws a button's frame and reserves room for it plus the button's margin, so that the margin
 * lies inside the frame and the content inside the margin.
 */
#include "ui/widgets/buttons/ButtonBorder.h"

#include "ButtonTheme.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/buttons/AbstractButton.h"

namespace ui {

ButtonBorder::~ButtonBorder() = default;

Insets ButtonBorder::getBorderInsets(Component& component) const
{
    const auto* button = dynamic_cast<const AbstractButton*>(&component);
    if (button == nullptr) {
        return Insets(1, 1, 1, 1);
    }
    // One pixel a side is added for the frame: a margin of 4 all round gives insets of 5. ButtonUi
    // subtracts the margin again to find where the face begins.
    const Insets m = button->getMargin();
    return Insets(m.top + 1, m.left + 1, m.bottom + 1, m.right + 1);
}

void ButtonBorder::paintBorder(Component& component, Graphics& g, int x, int y, int width, int height)
{
    g.setColor(themeColor(component.isEnabled() ? BUTTON_THEME_FRAME : BUTTON_THEME_FRAME_DISABLED));
    g.drawRect(x, y, width, height);
}

} // namespace ui
