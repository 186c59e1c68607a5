/*
 * Measures and paints a label made of an icon and one line of text. The layout method serves both:
 * it sets the two rectangles side by side, above each other or overlapping, then moves them as one
 * block into the area inside the insets. Painting uses the resulting positions, while the
 * preferred size uses only the extent of the pair and so does not depend on the label's current
 * size.
 */
#include "ui/widgets/buttons/LabelUi.h"

#include <algorithm>

#include "ui/graphics/Font.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/Label.h"

namespace ui {

LabelUi::~LabelUi() = default;

// Steps: the two rectangles at the origin; the block of both by the text position; the block
// placed in the inner area by the alignments; the insets added.
LabelUi::Layout LabelUi::layout(const Label& label)
{
    Layout result;
    // 1. The current icon.
    result.icon = label.isEnabled() ? label.getIcon() : label.getDisabledIcon();
    // This and the line below are references into the result, so each later change to them is part
    // of what is returned.
    Rectangle& icon = result.iconBounds;
    if (result.icon != nullptr) {
        icon = Rectangle(0, 0, result.icon->getWidth(), result.icon->getHeight());
    }
    // 2. The text line.
    const char* text = label.getText();
    const Font* font = label.getFont();
    const FontMetrics metrics = font != nullptr ? label.getFontMetrics(*font) : FontMetrics();
    Rectangle& line = result.textBounds;
    line = Rectangle(0, 0, metrics.stringWidth(text), metrics.getHeight());
    // 3. The inner area.
    const Insets insets = label.getInsets();
    // Can be negative when the label is smaller than its insets; the block then sticks out of the
    // inner area.
    const double innerWidth = label.getWidth() - insets.left - insets.right;
    const double innerHeight = label.getHeight() - insets.top - insets.bottom;
    // 4. A gap only between an icon and a text.
    const double gap = result.icon != nullptr && text != nullptr && text[0] != '\0' ? label.getIconTextGap() : 0;
    // 5. Across.
    double blockWidth;
    // Says where the text stands in relation to the icon. With an icon 16 wide, a gap of 4 and a
    // text 40 wide, the block is 60 either way: on the left the text is at 0 and the icon at 44,
    // on the right the icon is at 0 and the text at 20.
    switch (label.getHorizontalTextAlignment()) {
    case ALIGN_HORIZONTAL_LEFT:
        blockWidth = icon.width + gap + line.width;
        line.x = 0;
        icon.x = line.width + gap;
        break;
    case ALIGN_HORIZONTAL_RIGHT:
        blockWidth = icon.width + gap + line.width;
        icon.x = 0;
        line.x = icon.width + gap;
        break;
    default:
        // Centred, the two share the same span and the gap does not count: the block is 40 wide
        // and the icon stands at 20 - 8 = 12.
        blockWidth = std::max(icon.width, line.width);
        icon.x = blockWidth / 2 - icon.width / 2;
        line.x = blockWidth / 2 - line.width / 2;
        break;
    }
    // 6. Down.
    double blockHeight;
    switch (label.getVerticalTextAlignment()) {
    case ALIGN_VERTICAL_CENTER:
        // If the text is centred across as well, it lies over the icon.
        blockHeight = std::max(icon.height, line.height);
        icon.y = blockHeight / 2 - icon.height / 2;
        line.y = blockHeight / 2 - line.height / 2;
        break;
    case ALIGN_VERTICAL_TOP:
        blockHeight = line.height + gap + icon.height;
        line.y = 0;
        icon.y = line.height + gap;
        break;
    default:
        // The text goes below the icon: heights of 16 and 12 with a gap of 4 make a block of 32
        // with the text at 20.
        blockHeight = icon.height + gap + line.height;
        icon.y = 0;
        line.y = icon.height + gap;
        break;
    }
    // 7. and 8. The block in the inner area.
    double dx;
    // Now the block as a whole: an inner width of 100 and a block of 60 give 0 on the left, 40 on
    // the right and 20 in the centre. For a block that is too wide, dx turns negative unless it is
    // aligned left.
    switch (label.getHorizontalAlignment()) {
    case ALIGN_HORIZONTAL_LEFT:
        dx = 0;
        break;
    case ALIGN_HORIZONTAL_RIGHT:
        dx = innerWidth - blockWidth;
        break;
    default:
        dx = innerWidth / 2 - blockWidth / 2;
        break;
    }
    double dy;
    // The same downwards, but here the default case is the bottom and not the centre.
    switch (label.getVerticalAlignment()) {
    case ALIGN_VERTICAL_CENTER:
        dy = innerHeight / 2 - blockHeight / 2;
        break;
    case ALIGN_VERTICAL_TOP:
        dy = 0;
        break;
    default:
        dy = innerHeight - blockHeight;
        break;
    }
    // 9. The insets.
    icon.translate(dx + insets.left, dy + insets.top);
    // Both rectangles move by the same amounts, which keeps their places relative to each other.
    line.translate(dx + insets.left, dy + insets.top);
    return result;
}

Dimension LabelUi::getPreferredSize(Component& component)
{
    const auto* label = dynamic_cast<const Label*>(&component);
    if (label == nullptr) {
        return ComponentUi::getPreferredSize(component);
    }
    const Layout placed = layout(*label);
    const Rectangle& a = placed.iconBounds;
    const Rectangle& b = placed.textBounds;
    // From the leftmost edge to the rightmost one. The shift made by the alignments is in both
    // terms and cancels out: an icon from 0 to 16 and a text from 20 to 60 give 60 wherever the
    // block stands.
    const double width = std::max(a.x + a.width, b.x + b.width) - std::min(a.x, b.x);
    const double height = std::max(a.y + a.height, b.y + b.height) - std::min(a.y, b.y);
    const Insets insets = component.getInsets();
    return Dimension(width + insets.left + insets.right, height + insets.top + insets.bottom);
}

// The content is not meant to shrink, so the least size is the preferred one; the maximum leaves
// the label free to grow.
Dimension LabelUi::getMinimumSize(Component& component) { return getPreferredSize(component); }

Dimension LabelUi::getMaximumSize(Component&) { return Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT); }

void LabelUi::paint(Graphics& g, Component& component)
{
    ComponentUi::paint(g, component);
    const auto* label = dynamic_cast<const Label*>(&component);
    if (label == nullptr) {
        return;
    }
    const Layout placed = layout(*label);
    if (placed.icon != nullptr) {
        // The cast drops fractions, which centring can produce: 10.5 is painted at 10.
        placed.icon->paint(g, static_cast<int>(placed.iconBounds.x), static_cast<int>(placed.iconBounds.y));
    }
    const char* text = label->getText();
    // A label without text still paints its icon.
    if (text != nullptr) {
        g.setColor(component.getForegroundColor());
        g.drawString(text, static_cast<int>(placed.textBounds.x), static_cast<int>(placed.textBounds.y));
    }
}

} // namespace ui
