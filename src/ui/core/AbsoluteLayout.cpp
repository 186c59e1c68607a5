/*
 * Leaves the children where they are and gives each its preferred size. The container's preferred
 * size is therefore the farthest right and bottom edge, position plus preferred size, over all
 * children, hidden ones included; a child at x 30 preferring a width of 50 asks for 80.
 */
#include "ui/core/AbsoluteLayout.h"

#include <algorithm>

#include "ui/core/Container.h"

namespace ui {

AbsoluteLayout::~AbsoluteLayout() = default;

Dimension AbsoluteLayout::getPreferredSize(Container& container)
{
    Dimension size;
    for (uint32_t i = 0; i < container.getComponentCount(); ++i) {
        const Component* child = container.getComponent(i);
        const Dimension preferred = child->getPreferredSize();
        size.width = std::max(size.width, child->getX() + preferred.width);
        size.height = std::max(size.height, child->getY() + preferred.height);
    }
    return size;
}

Dimension AbsoluteLayout::getMinimumSize(Container& container) { return getPreferredSize(container); }

void AbsoluteLayout::layoutContainer(Container& container)
{
    for (uint32_t i = 0; i < container.getComponentCount(); ++i) {
        Component* child = container.getComponent(i);
        child->setSize(child->getPreferredSize());
    }
}

} // namespace ui
