/*
 * Arranges up to five children: one strip along each edge and one child in the middle.
 * m_components holds one component per location, filled by addLayoutComponent and read by both the
 * size calculation and layoutContainer. North and south take the full width first, west and east
 * share the height between them, and the centre gets the rest. Each edge child brings its gap even
 * when there is no centre, in both calculations alike.
 */
#include "ui/core/BorderLayout.h"

#include <algorithm>

#include "ui/core/Container.h"

namespace ui {

BorderLayout::BorderLayout() = default;

BorderLayout::~BorderLayout() = default;

void BorderLayout::addLayoutComponent(Component& component, const void* constraints)
{
    if (constraints == nullptr) {
        addLayoutComponent(component, BORDER_LAYOUT_LOCATION_CENTER);
        return;
    }
    // The pointer must lead to an int32_t that holds a location; a name string passed here would
    // be read as a number.
    addLayoutComponent(component, static_cast<BorderLayoutLocation>(*static_cast<const int32_t*>(constraints)));
}

void BorderLayout::addLayoutComponent(Component& component, BorderLayoutLocation location)
{
    m_components.put(component, location, "BorderLayout");
}

void BorderLayout::removeLayoutComponent(Component& component) { m_components.remove(component); }

Component* BorderLayout::getComponent(BorderLayoutLocation location) const { return m_components[location]; }

Dimension BorderLayout::getSize(Container& container, bool minimum) const
{
    // One calculation serves both hints; the flag picks which size each child is asked for.
    auto sizeOf = [minimum](const Component* c) { return minimum ? c->getMinimumSize() : c->getPreferredSize(); };
    double width = 0.0;
    double height = 0.0;
    double widthNorthSouth = 0.0;
    double heightCentre = 0.0;
    if (const Component* north = m_components[BORDER_LAYOUT_LOCATION_NORTH]) {
        const Dimension d = sizeOf(north);
        height += m_verticalGap + d.height;
        widthNorthSouth = std::max(d.width, 0.0);
    }
    if (const Component* south = m_components[BORDER_LAYOUT_LOCATION_SOUTH]) {
        const Dimension d = sizeOf(south);
        height += m_verticalGap + d.height;
        widthNorthSouth = std::max(d.width, widthNorthSouth);
    }
    if (const Component* west = m_components[BORDER_LAYOUT_LOCATION_WEST]) {
        const Dimension d = sizeOf(west);
        width += m_horizontalGap + d.width;
        heightCentre = std::max(d.height, 0.0);
    }
    if (const Component* east = m_components[BORDER_LAYOUT_LOCATION_EAST]) {
        const Dimension d = sizeOf(east);
        width += m_horizontalGap + d.width;
        heightCentre = std::max(d.height, heightCentre);
    }
    if (const Component* centre = m_components[BORDER_LAYOUT_LOCATION_CENTER]) {
        const Dimension d = sizeOf(centre);
        width += d.width;
        heightCentre = std::max(d.height, heightCentre);
    }
    // With gaps of 5, north 100 by 20, west 30 by 50 and centre 80 by 40, the middle row is 35 +
    // 80 = 115 wide and 50 high, so the result is 115 by 25 + 50 = 75 before insets.
    height += heightCentre;
    width = std::max(widthNorthSouth, width);
    const Insets insets = container.getInsets();
    return Dimension(width + insets.left + insets.right, height + insets.top + insets.bottom);
}

Dimension BorderLayout::getMinimumSize(Container& container) { return getSize(container, true); }

Dimension BorderLayout::getPreferredSize(Container& container) { return getSize(container, false); }

void BorderLayout::layoutContainer(Container& container)
{
    const Dimension size = container.getSize();
    const Insets insets = container.getInsets();
    // These four edges bound the free area and move inwards with each child placed, so the order
    // of the blocks decides who gets the corners.
    int top = insets.top;
    int bottom = size.getHeight() - insets.bottom;
    int left = insets.left;
    int right = size.getWidth() - insets.right;
    if (Component* north = m_components[BORDER_LAYOUT_LOCATION_NORTH]) {
        const int avail = right - left;
        setClampedSize(*north, avail, north->getPreferredSize().getHeight());
        // The size is read back because clamping can change what was asked for; a child kept to 60
        // in a strip of 100 starts 20 in.
        north->setLocation(left + (avail - north->getWidth()) / 2, top);
        top += north->getHeight() + m_verticalGap;
    }
    if (Component* south = m_components[BORDER_LAYOUT_LOCATION_SOUTH]) {
        const int avail = right - left;
        setClampedSize(*south, avail, south->getPreferredSize().getHeight());
        // South's top edge depends on its final height, so the size is set first; the gap comes
        // off after placing and thus lies above the child.
        bottom -= south->getHeight();
        south->setLocation(left + (avail - south->getWidth()) / 2, bottom);
        bottom -= m_verticalGap;
    }
    if (Component* west = m_components[BORDER_LAYOUT_LOCATION_WEST]) {
        // What north and south left over: of a height of 100, a north of 20 and a south of 10
        // without gaps leave 70.
        const int avail = bottom - top;
        setClampedSize(*west, west->getPreferredSize().getWidth(), avail);
        west->setLocation(left, top + (avail - west->getHeight()) / 2);
        left += west->getWidth() + m_horizontalGap;
    }
    if (Component* east = m_components[BORDER_LAYOUT_LOCATION_EAST]) {
        const int avail = bottom - top;
        setClampedSize(*east, east->getPreferredSize().getWidth(), avail);
        right -= east->getWidth();
        east->setLocation(right, top + (avail - east->getHeight()) / 2);
        right -= m_horizontalGap;
    }
    if (Component* centre = m_components[BORDER_LAYOUT_LOCATION_CENTER]) {
        const int w = right - left;
        const int h = bottom - top;
        setClampedSize(*centre, w, h);
        centre->setLocation(left + (w - centre->getWidth()) / 2, top + (h - centre->getHeight()) / 2);
    }
}

} // namespace ui
