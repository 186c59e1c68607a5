/*
 * Measures a scroll bar and paints its thumb. The three size methods share one idea: a fixed
 * breadth across the bar and a variable length along it, with insets added to the preferred and
 * minimum sizes. Painting runs the base class first, then asks getThumbBounds where the thumb lies
 * and fills it. Nothing is cached, so each call reads the bar's current model and size.
 */
#include "ui/widgets/panes/ScrollBarUi.h"

#include <algorithm>

#include "ui/base/Truncate.h"
#include "ui/core/Component.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/panes/ScrollBar.h"

namespace ui {

namespace {

constexpr int32_t BAR_BREADTH = 12;
constexpr int32_t PREFERRED_LENGTH = 40;
constexpr int32_t MINIMUM_LENGTH = 24;
constexpr int32_t MINIMUM_THUMB_LENGTH = 14;
constexpr int32_t SMALLEST_PAINTED_THUMB = 8;
constexpr int32_t THUMB_ARC = 4;

// A component that is not a ScrollBar is measured as vertical, though paint draws no thumb for it.
bool isVertical(const Component& component)
{
    const auto* bar = dynamic_cast<const ScrollBar*>(&component);
    return bar == nullptr || bar->getOrientation() == ORIENT_VERTICAL;
}

} // namespace

ScrollBarUi::~ScrollBarUi() = default;

Dimension ScrollBarUi::getPreferredSize(Component& component)
{
    const Insets insets = component.getInsets();
    const bool vertical = isVertical(component);
    return Dimension((vertical ? BAR_BREADTH : PREFERRED_LENGTH) + insets.left + insets.right,
        (vertical ? PREFERRED_LENGTH : BAR_BREADTH) + insets.top + insets.bottom);
}

Dimension ScrollBarUi::getMinimumSize(Component& component)
{
    const Insets insets = component.getInsets();
    // The preferred size already holds the insets, so its breadth is reused as it is; only the
    // length is rebuilt. With insets of 2 on each side, a vertical bar gets 16 by 28.
    const Dimension preferred = getPreferredSize(component);
    if (isVertical(component)) {
        return Dimension(preferred.width, double(insets.top + insets.bottom + MINIMUM_LENGTH));
    }
    return Dimension(double(insets.left + insets.right + MINIMUM_LENGTH), preferred.height);
}

Dimension ScrollBarUi::getMaximumSize(Component& component)
{
    const Dimension preferred = getPreferredSize(component);
    if (isVertical(component)) {
        return Dimension(preferred.width, Dimension::MAX_HEIGHT);
    }
    return Dimension(Dimension::MAX_WIDTH, preferred.height);
}

Rectangle ScrollBarUi::getThumbBounds(const ScrollBar& bar)
{
    const bool vertical = bar.getOrientation() == ORIENT_VERTICAL;
    const int32_t length = std::max(0, vertical ? bar.getHeight() : bar.getWidth());
    // The range needs 64 bits; an empty one is all visible.
    const double range = double(bar.getMaximum()) - double(bar.getMinimum());
    int32_t thumbStart = 0;
    int32_t thumbLength = length;
    if (range > 0.0) {
        // Pixels per model unit: a length of 200 over a range of 1000 gives 0.2, so a visible
        // amount of 100 at value 500 yields a thumb 20 long starting at 100.
        const double scale = length / range;
        thumbLength = truncateToInt(bar.getVisibleAmount() * scale);
        thumbStart = truncateToInt((double(bar.getValue()) - double(bar.getMinimum())) * scale);
    }
    if (thumbLength <= MINIMUM_THUMB_LENGTH) {
        thumbLength = MINIMUM_THUMB_LENGTH;
    }
    if (vertical) {
        return Rectangle(0, thumbStart, bar.getWidth(), thumbLength);
    }
    return Rectangle(thumbStart, 0, thumbLength, bar.getHeight());
}

void ScrollBarUi::paint(Graphics& g, Component& component)
{
    ComponentUi::paint(g, component);
    const auto* bar = dynamic_cast<const ScrollBar*>(&component);
    if (bar == nullptr) {
        return;
    }
    const Rectangle thumb = getThumbBounds(*bar);
    // The length is at least 14 by now, so this test only bites across the bar: a vertical bar 7
    // wide shows no thumb.
    if (thumb.getWidth() < SMALLEST_PAINTED_THUMB || thumb.getHeight() < SMALLEST_PAINTED_THUMB) {
        return;
    }
    g.setColor(Color(1.0f, 0.0f, 0.0f, 0.8f));
    g.fillRoundRect(thumb.getX(), thumb.getY(), thumb.getWidth(), thumb.getHeight(), THUMB_ARC, THUMB_ARC);
}

} // namespace ui
