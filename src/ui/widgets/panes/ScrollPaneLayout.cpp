#include "ui/widgets/panes/ScrollPaneLayout.h"

#include <algorithm>

#include "ui/core/Container.h"
#include "ui/widgets/panes/ScrollPane.h"
#include "ui/widgets/panes/Viewport.h"
#include "util/Ref.h"

namespace ui {

namespace {

// Whether the preferred size counts the bars: by the policy and, as needed, by the view and
// the viewport's current size.
bool horizontalBarCounts(const Container& container)
{
    const auto* pane = dynamic_cast<const ScrollPane*>(&container);
    return pane == nullptr || pane->isHorizontalScrollBarNeeded();
}

bool verticalBarCounts(const Container& container)
{
    const auto* pane = dynamic_cast<const ScrollPane*>(&container);
    return pane == nullptr || pane->isVerticalScrollBarNeeded();
}

bool neededFor(ScrollBarPolicy policy, bool hasViewport, double viewLength, int room)
{
    if (policy == SCROLL_BAR_POLICY_AS_NEEDED) {
        return hasViewport && viewLength > room;
    }
    return policy != SCROLL_BAR_POLICY_NEVER;
}

// Which bars the layout gives room: as needed, against the room the viewport is about to get
// (not the size it had), so that one layout settles it. A vertical bar narrows the room across
// and may make the horizontal bar needed, which in turn may make the vertical one needed.
void decideBars(const Container& container, int roomAcross, int roomDown, int verticalBarWidth,
    int horizontalBarHeight, bool& horizontal, bool& vertical)
{
    const auto* pane = dynamic_cast<const ScrollPane*>(&container);
    if (pane == nullptr) {
        horizontal = vertical = true;
        return;
    }
    const Viewport* viewport = pane->getViewport();
    const Dimension view = viewport != nullptr ? viewport->getViewSize() : Dimension(0, 0);
    const ScrollBarPolicy across = pane->getHorizontalScrollBarPolicy();
    const ScrollBarPolicy down = pane->getVerticalScrollBarPolicy();
    const bool hasViewport = viewport != nullptr;
    vertical = neededFor(down, hasViewport, view.height, roomDown);
    horizontal = neededFor(across, hasViewport, view.width, roomAcross - (vertical ? verticalBarWidth : 0));
    if (horizontal && !vertical) {
        vertical = neededFor(down, hasViewport, view.height, roomDown - horizontalBarHeight);
    }
}

// The minimum size counts a bar unless its policy is never.
bool barCountsAtMinimum(const Container& container, bool horizontal)
{
    const auto* pane = dynamic_cast<const ScrollPane*>(&container);
    if (pane == nullptr) {
        return true;
    }
    const ScrollBarPolicy policy =
        horizontal ? pane->getHorizontalScrollBarPolicy() : pane->getVerticalScrollBarPolicy();
    return policy != SCROLL_BAR_POLICY_NEVER;
}

// Sizes the component within its minimum and maximum (the minimum wins); a viewport through
// its extent size, so that its listeners hear of it.
void sizeWithin(Component& component, int width, int height)
{
    const Dimension minimum = component.getMinimumSize();
    const Dimension maximum = component.getMaximumSize();
    const int w = std::max(minimum.getWidth(), std::min(width, maximum.getWidth()));
    const int h = std::max(minimum.getHeight(), std::min(height, maximum.getHeight()));
    if (auto* viewport = dynamic_cast<Viewport*>(&component)) {
        viewport->setExtentSize(Dimension(w, h));
    } else {
        component.setSize(w, h);
    }
}

} // namespace

ScrollPaneLayout::ScrollPaneLayout() = default;

ScrollPaneLayout::~ScrollPaneLayout() = default;

void ScrollPaneLayout::addLayoutComponent(Component& component, const void* constraints)
{
    if (constraints == nullptr) {
        addLayoutComponent(component, SCROLL_PANE_LAYOUT_LOCATION_CENTER);
        return;
    }
    addLayoutComponent(component, static_cast<ScrollPaneLayoutLocation>(*static_cast<const int32_t*>(constraints)));
}

void ScrollPaneLayout::addLayoutComponent(Component& component, ScrollPaneLayoutLocation location)
{
    m_components.put(component, location, "ScrollPaneLayout");
}

void ScrollPaneLayout::removeLayoutComponent(Component& component) { m_components.remove(component); }

Component* ScrollPaneLayout::getComponent(ScrollPaneLayoutLocation location) const { return m_components[location]; }

Dimension ScrollPaneLayout::getSize(Container& container, bool minimum) const
{
    auto sizeOf = [minimum](const Component* c) {
        if (c == nullptr) {
            return Dimension(0, 0);
        }
        return minimum ? c->getMinimumSize() : c->getPreferredSize();
    };
    const bool southCounts = minimum ? barCountsAtMinimum(container, true) : horizontalBarCounts(container);
    const bool eastCounts = minimum ? barCountsAtMinimum(container, false) : verticalBarCounts(container);
    const Dimension north = sizeOf(m_components[SCROLL_PANE_LAYOUT_LOCATION_NORTH]);
    const Dimension south = southCounts ? sizeOf(m_components[SCROLL_PANE_LAYOUT_LOCATION_SOUTH]) : Dimension(0, 0);
    const Dimension west = sizeOf(m_components[SCROLL_PANE_LAYOUT_LOCATION_WEST]);
    const Dimension east = eastCounts ? sizeOf(m_components[SCROLL_PANE_LAYOUT_LOCATION_EAST]) : Dimension(0, 0);
    const Dimension centre = sizeOf(m_components[SCROLL_PANE_LAYOUT_LOCATION_CENTER]);
    // 1. The edges across, 2. the widest (tallest) of what lies between them.
    double height = north.height + south.height;
    double width = west.width + east.width;
    width += std::max({0.0, north.width, south.width, centre.width});
    height += std::max({0.0, west.height, east.height, centre.height});
    // 3. The insets.
    const Insets insets = container.getInsets();
    return Dimension(width + insets.left + insets.right, height + insets.top + insets.bottom);
}

Dimension ScrollPaneLayout::getMinimumSize(Container& container) { return getSize(container, true); }

Dimension ScrollPaneLayout::getPreferredSize(Container& container) { return getSize(container, false); }

void ScrollPaneLayout::layoutContainer(Container& container)
{
    const Dimension size = container.getSize();
    const Insets insets = container.getInsets();
    Component* north = m_components[SCROLL_PANE_LAYOUT_LOCATION_NORTH];
    Component* south = m_components[SCROLL_PANE_LAYOUT_LOCATION_SOUTH];
    Component* west = m_components[SCROLL_PANE_LAYOUT_LOCATION_WEST];
    Component* east = m_components[SCROLL_PANE_LAYOUT_LOCATION_EAST];
    Component* centre = m_components[SCROLL_PANE_LAYOUT_LOCATION_CENTER];
    // Sizing a viewport tells its listeners, which may change the tree: the slots stay alive.
    const util::Ref<Component> keep[] = {util::Ref<Component>(north), util::Ref<Component>(south),
        util::Ref<Component>(west), util::Ref<Component>(east), util::Ref<Component>(centre)};

    // 1. The inner area; a bar that is not needed takes no room and lies just outside it.
    const int yTop = insets.top + (north != nullptr ? north->getPreferredSize().getHeight() : 0);
    const int xLeft = insets.left + (west != nullptr ? west->getPreferredSize().getWidth() : 0);
    const int southHeight = south != nullptr ? south->getPreferredSize().getHeight() : 0;
    const int eastWidth = east != nullptr ? east->getPreferredSize().getWidth() : 0;
    bool southNeeded = false;
    bool eastNeeded = false;
    decideBars(container, size.getWidth() - insets.right - xLeft, size.getHeight() - insets.bottom - yTop, eastWidth,
        southHeight, southNeeded, eastNeeded);
    const int yBottom = size.getHeight() - insets.bottom - (southNeeded ? southHeight : 0);
    const int xRight = size.getWidth() - insets.right - (eastNeeded ? eastWidth : 0);
    const int across = xRight - xLeft;
    const int down = yBottom - yTop;

    // 2. to 5. The edges, each centred along its side.
    if (north != nullptr) {
        sizeWithin(*north, across, north->getPreferredSize().getHeight());
        north->setLocation(xLeft + (across - north->getWidth()) / 2, insets.top);
    }
    if (south != nullptr) {
        sizeWithin(*south, across, south->getPreferredSize().getHeight());
        south->setLocation(xLeft + (across - south->getWidth()) / 2, yBottom);
    }
    if (west != nullptr) {
        sizeWithin(*west, west->getPreferredSize().getWidth(), down);
        west->setLocation(insets.left, yTop + (down - west->getHeight()) / 2);
    }
    if (east != nullptr) {
        sizeWithin(*east, east->getPreferredSize().getWidth(), down);
        east->setLocation(xRight, yTop + (down - east->getHeight()) / 2);
    }
    // 6. The centre, centred in what is left.
    if (centre != nullptr) {
        const int w = std::max(0, across);
        const int h = std::max(0, down);
        sizeWithin(*centre, w, h);
        centre->setLocation(xLeft + (w - centre->getWidth()) / 2, yTop + (h - centre->getHeight()) / 2);
    }
}

} // namespace ui
