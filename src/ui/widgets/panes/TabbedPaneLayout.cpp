#include "ui/widgets/panes/TabbedPaneLayout.h"

#include <algorithm>

#include "ui/core/Container.h"
#include "ui/widgets/panes/TabbedPaneUi.h"
#include "util/Ref.h"

namespace ui {

namespace {

// The pane's own look, or a plain one for a container that has another.
util::Ref<TabbedPaneUi> lookOf(Container& container)
{
    if (auto* look = dynamic_cast<TabbedPaneUi*>(container.getUi())) {
        return util::Ref<TabbedPaneUi>(look);
    }
    return util::Ref<TabbedPaneUi>::adopt(new TabbedPaneUi());
}

} // namespace

TabbedPaneLayout::TabbedPaneLayout() = default;

TabbedPaneLayout::~TabbedPaneLayout() = default;

Dimension TabbedPaneLayout::getMinimumSize(Container& container)
{
    return lookOf(container)->getMinimumSize(container);
}

Dimension TabbedPaneLayout::getPreferredSize(Container& container)
{
    return lookOf(container)->getPreferredSize(container);
}

void TabbedPaneLayout::layoutContainer(Container& container)
{
    const int width = container.getWidth();
    // A pane lower than the tab row leaves its children no room.
    const int height = std::max(0, container.getHeight() - TabbedPaneUi::TAB_HEIGHT);
    for (uint32_t i = 0; i < container.getComponentCount(); ++i) {
        if (Component* child = container.getComponent(i)) {
            child->setBounds(0, TabbedPaneUi::TAB_HEIGHT, width, height);
        }
    }
}

} // namespace ui
