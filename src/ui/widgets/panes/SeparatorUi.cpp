/*
 * Sizes a separator and draws it as a line one unit wide inside the insets. Installing sets the
 * component's foreground to grey, and paint reads that colour back, so a foreground set later
 * changes the line.
 */
#include "ui/widgets/panes/SeparatorUi.h"

#include "ui/graphics/Graphics.h"
#include "ui/widgets/panes/Separator.h"

namespace ui {

namespace {

// Anything that is not a Separator counts as horizontal.
bool isVertical(const Component& component)
{
    const auto* separator = dynamic_cast<const Separator*>(&component);
    return separator != nullptr && separator->getOrientation() == ORIENT_VERTICAL;
}

} // namespace

SeparatorUi::~SeparatorUi() = default;

void SeparatorUi::installUi(Component& component) { component.setForegroundColor(Color(0.54f, 0.54f, 0.54f, 1.0f)); }

Dimension SeparatorUi::getPreferredSize(Component& component)
{
    const Insets insets = component.getInsets();
    // The same for both orientations: one unit each way plus insets. The maximum size is what lets
    // the line grow lengthwise.
    return Dimension(1 + insets.left + insets.right, 1 + insets.top + insets.bottom);
}

Dimension SeparatorUi::getMinimumSize(Component& component)
{
    const Insets insets = component.getInsets();
    const bool vertical = isVertical(component);
    // Along its length the line may shrink to nothing; its thickness of 1 stays.
    return Dimension((vertical ? 1 : 0) + insets.left + insets.right, (vertical ? 0 : 1) + insets.top + insets.bottom);
}

Dimension SeparatorUi::getMaximumSize(Component& component)
{
    const Insets insets = component.getInsets();
    if (isVertical(component)) {
        return Dimension(static_cast<double>(insets.left + insets.right + 1), Dimension::MAX_HEIGHT);
    }
    return Dimension(Dimension::MAX_WIDTH, static_cast<double>(insets.top + insets.bottom + 1));
}

void SeparatorUi::paint(Graphics& g, Component& component)
{
    const Insets insets = component.getInsets();
    g.translate(insets.left, insets.top);
    g.setLineSmoothingEnabled(false);
    g.setLineWidth(1.0f);
    g.setColor(component.getForegroundColor());
    if (isVertical(component)) {
        g.drawLine(0, 0, 0, component.getHeight() - insets.top - insets.bottom);
    } else {
        g.drawLine(0, 0, component.getWidth() - insets.left - insets.right, 0);
    }
    // Undoes the shift above, so the caller's origin is back where it was.
    g.translate(-insets.left, -insets.top);
}

} // namespace ui
