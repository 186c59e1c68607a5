/*
 * Supplies defaults for layouts: add and remove notices do nothing, the maximum size is the
 * largest Dimension allows, and a helper sizes a component within its own limits.
 */
#include "ui/core/LayoutManager.h"

#include <algorithm>

#include "ui/core/Component.h"

namespace ui {

LayoutManager::~LayoutManager() = default;

void LayoutManager::addLayoutComponent(Component&, const void*) {}

void LayoutManager::addLayoutComponent(Component& component) { addLayoutComponent(component, nullptr); }

Dimension LayoutManager::getMaximumSize(Container&) { return Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT); }

void LayoutManager::removeLayoutComponent(Component&) {}

void LayoutManager::setClampedSize(Component& component, int width, int height)
{
    const Dimension minimum = component.getMinimumSize();
    const Dimension maximum = component.getMaximumSize();
    // The minimum is applied last and wins a conflict: width 50 with minimum 80 and maximum 60
    // gives 80.
    component.setSize(std::max(minimum.getWidth(), std::min(width, maximum.getWidth())),
        std::max(minimum.getHeight(), std::min(height, maximum.getHeight())));
}

} // namespace ui
