/*
 * Reserves 2 units on each side of the text field and paints its frame there, adding a top line
 * when enabled and a highlighted ring when focused.
 */
#include "ui/widgets/text/TextFieldBorder.h"

#include "TextTheme.h"
#include "ui/core/Component.h"
#include "ui/graphics/Graphics.h"

namespace ui {

TextFieldBorder::~TextFieldBorder() = default;

Insets TextFieldBorder::getBorderInsets(Component&) const { return Insets(2, 2, 2, 2); }

void TextFieldBorder::paintBorder(Component& component, Graphics& g, int x, int y, int width, int height)
{
    g.translate(x, y);
    g.setColor(textThemeColor(TEXT_THEME_FRAME));
    g.drawRect(1, 1, width + 1, height + 1);
    if (component.isEnabled()) {
        g.setColor(textThemeColor(TEXT_THEME_FRAME_TOP));
        g.drawLine(1, 0, width + 2, 0);
    }
    if (component.hasFocus()) {
        g.setColor(textThemeColor(TEXT_THEME_HIGHLIGHT));
        g.drawRect(0, 0, width + 4, height + 4);
    }
    // Restores the origin for whatever is painted next with the same graphics.
    g.translate(-x, -y);
}

} // namespace ui
