/*
 * Puts the visible children in one row or column. Along the axis the space is shared evenly within
 * each child's size limits; across it each child is stretched as far as allowed and then placed by
 * m_alignment. layoutContainer works in steps that build on each other: sizes along the axis must
 * be final before positions are added up, and the cross step keeps both. Hidden children take no
 * part in the size hints or the layout.
 */
#include "ui/core/BoxLayout.h"

#include <algorithm>
#include <vector>

#include "ui/base/Truncate.h"
#include "ui/core/Container.h"

namespace ui {

namespace {

// Width for a row, height for a column; together with across it lets the layout steps be written
// once for both axes.
int along(const Component& c, Axis axis) { return axis == AXIS_X ? c.getWidth() : c.getHeight(); }
int across(const Component& c, Axis axis) { return axis == AXIS_X ? c.getHeight() : c.getWidth(); }

// Sets the size with the two extents given along and across the axis.
void setExtents(Component& c, Axis axis, int alongExtent, int acrossExtent, void (*clamp)(Component&, int, int))
{
    if (axis == AXIS_X) {
        clamp(c, alongExtent, acrossExtent);
    } else {
        clamp(c, acrossExtent, alongExtent);
    }
}

} // namespace

BoxLayout::BoxLayout() : BoxLayout(AXIS_X, 0.5) {}

BoxLayout::BoxLayout(Axis axis) : BoxLayout(axis, 0.5) {}

BoxLayout::BoxLayout(Axis axis, double alignment) : m_axis(axis), m_alignment(alignment) {}

BoxLayout::~BoxLayout() = default;

Dimension BoxLayout::getSize(Container& container, bool minimum) const
{
    double alongSum = 0.0;
    double acrossMax = 0.0;
    for (uint32_t i = 0; i < container.getComponentCount(); ++i) {
        const Component* child = container.getComponent(i);
        if (!child->isVisible()) {
            continue;
        }
        const Dimension d = minimum ? child->getMinimumSize() : child->getPreferredSize();
        // Extents add up along the axis while the largest one counts across it: children of 30 by
        // 20 and 40 by 50 need 70 by 50 in a row and 40 by 70 in a column, before insets.
        alongSum += m_axis == AXIS_X ? d.width : d.height;
        acrossMax = std::max(acrossMax, m_axis == AXIS_X ? d.height : d.width);
    }
    const Insets insets = container.getInsets();
    const double width = (m_axis == AXIS_X ? alongSum : acrossMax) + insets.left + insets.right;
    const double height = (m_axis == AXIS_X ? acrossMax : alongSum) + insets.top + insets.bottom;
    return Dimension(width, height);
}

Dimension BoxLayout::getMinimumSize(Container& container) { return getSize(container, true); }

Dimension BoxLayout::getPreferredSize(Container& container) { return getSize(container, false); }

void BoxLayout::layoutContainer(Container& container)
{
    const Axis axis = m_axis;
    std::vector<Component*> visible;
    for (uint32_t i = 0; i < container.getComponentCount(); ++i) {
        Component* child = container.getComponent(i);
        if (child->isVisible()) {
            visible.push_back(child);
        }
    }
    const Insets insets = container.getInsets();
    const Dimension size = container.getSize();

    // 1. Every visible child is flexible and starts at its minimum along the axis.
    std::vector<Component*> flexible(visible);
    // Asking for 0 lets the clamping raise each child to its minimum; the cross extent is passed
    // back as it is.
    for (Component* child : flexible) {
        setExtents(*child, axis, 0, across(*child, axis), setClampedSize);
    }
    // 2. The space along the axis.
    const int start = axis == AXIS_X ? insets.left : insets.top;
    const int end = axis == AXIS_X ? insets.right : insets.bottom;
    const int avail = (axis == AXIS_X ? size.getWidth() : size.getHeight()) - (start + end);
    // 3. Share what the fixed children leave evenly until no child hits a limit.
    while (!flexible.empty()) {
        // The loop ends because a round either drops at least one child or breaks. Take 300 for
        // three children, one limited to 50: the share is 100, that child stays at 50 and is
        // dropped, and the next round shares (300 - 50) / 2 = 125 between the other two.
        int total = 0;
        for (const Component* child : visible) {
            total += along(*child, axis);
        }
        // total - flex is the space held by children already dropped; it has to come off before
        // the rest is shared.
        int flex = 0;
        for (const Component* child : flexible) {
            flex += along(*child, axis);
        }
        // The fraction is cut, so 100 for three children gives 33 each and leaves 1 unused at the
        // end. The division is never by zero, as the loop runs only while a child is flexible.
        const int share = truncateToInt(static_cast<double>(avail - (total - flex)) / static_cast<double>(flexible.size()));
        std::vector<Component*> remaining;
        for (Component* child : flexible) {
            setExtents(*child, axis, share, across(*child, axis), setClampedSize);
            // A child that came out at another size has hit a limit; it keeps that size and is not
            // looked at again in later rounds.
            if (along(*child, axis) == share) {
                remaining.push_back(child);
            }
        }
        if (remaining.size() == flexible.size()) {
            break;
        }
        flexible.swap(remaining);
    }
    // 4. Positions along the axis.
    int pos = start;
    // Only the coordinate along the axis changes here; the other one is set in the last step.
    for (Component* child : visible) {
        if (axis == AXIS_X) {
            child->setLocation(pos, child->getY());
        } else {
            child->setLocation(child->getX(), pos);
        }
        pos += along(*child, axis);
    }
    // 5. The cross axis: stretched up to the maximum, placed by the alignment.
    const int acrossStart = axis == AXIS_X ? insets.top : insets.left;
    const int acrossEnd = axis == AXIS_X ? insets.bottom : insets.right;
    const double crossAvail = (axis == AXIS_X ? size.getHeight() : size.getWidth()) - (acrossStart + acrossEnd);
    for (Component* child : visible) {
        // The extent along the axis is passed back unchanged, so this step does not disturb the
        // sharing above.
        setExtents(*child, axis, along(*child, axis), truncateToInt(crossAvail), setClampedSize);
        const double crossSize = across(*child, axis);
        // Alignment 0 puts the child at the start, 1 at the end: with 100 available, a size of 60
        // and 0.5 the offset is 20. A child larger than the space starts at the edge instead of
        // getting a negative offset.
        const double offset = crossAvail > crossSize ? (crossAvail - crossSize) * m_alignment : 0.0;
        const int crossPos = truncateToInt(acrossStart + offset);
        if (axis == AXIS_X) {
            child->setLocation(child->getX(), crossPos);
        } else {
            child->setLocation(crossPos, child->getY());
        }
    }
}

} // namespace ui
