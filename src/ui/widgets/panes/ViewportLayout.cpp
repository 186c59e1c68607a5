#include "ui/widgets/panes/ViewportLayout.h"

#include <algorithm>

#include "ui/base/Truncate.h"
#include "ui/widgets/panes/Viewport.h"
#include "util/Ref.h"

namespace ui {

namespace {

// One axis: the view fills the extent up to its maximum and never shrinks below its preferred
// size; the position stays within what the view has beyond the extent.
void fitAxis(int64_t extent, int64_t position, int64_t preferred, int64_t maximum, int64_t& size, int64_t& at)
{
    size = std::max(preferred, std::min(extent, maximum));
    at = std::max<int64_t>(0, std::min(position, size - extent));
}

} // namespace

ViewportLayout::ViewportLayout() = default;

ViewportLayout::~ViewportLayout() = default;

Dimension ViewportLayout::getMinimumSize(Container&) { return Dimension(4, 4); }

Dimension ViewportLayout::getPreferredSize(Container& container)
{
    const auto* viewport = dynamic_cast<const Viewport*>(&container);
    return viewport != nullptr ? viewport->getViewSize() : Dimension(0, 0);
}

void ViewportLayout::layoutContainer(Container& container)
{
    auto* viewport = dynamic_cast<Viewport*>(&container);
    Component* view = viewport != nullptr ? viewport->getView() : nullptr;
    if (view == nullptr) {
        return;
    }
    const util::Ref<Component> keepAlive(view);
    const Dimension extent = viewport->getSize();
    const Point position = viewport->getViewPosition();
    const Dimension preferred = view->getPreferredSize();
    const Dimension maximum = view->getMaximumSize();
    int64_t width = 0;
    int64_t height = 0;
    int64_t x = 0;
    int64_t y = 0;
    fitAxis(extent.getWidth(), truncateToInt(position.x), preferred.getWidth(), maximum.getWidth(), width, x);
    fitAxis(extent.getHeight(), truncateToInt(position.y), preferred.getHeight(), maximum.getHeight(), height, y);
    // Sizes beyond 32 bits cannot be set: they saturate.
    const auto clamp32 = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    view->setSize(clamp32(width), clamp32(height));
    view->setLocation(clamp32(-x), clamp32(-y));
}

} // namespace ui
