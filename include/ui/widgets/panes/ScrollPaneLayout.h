#pragma once

#include "ui/core/LayoutManager.h"
#include "ui/core/LayoutSlots.h"
#include "ui/widgets/panes/ScrollPaneLayoutLocation.h"

namespace ui {

// The scroll pane's layout: nine slots like a border layout's, with the scroll bars (east and
// south) counted and placed inside only when the pane's policy and view need them (in a layout,
// against the room the viewport gets, so one layout settles it); corners are held but not
// placed. A container that is not a scroll pane has no policies: its east and south always
// count. Main thread.
class ScrollPaneLayout : public LayoutManager {
public:
    ScrollPaneLayout();
    ~ScrollPaneLayout() override;

    using LayoutManager::addLayoutComponent;
    // The constraints point to a 32-bit location, or are null for the centre.
    void addLayoutComponent(Component& component, const void* constraints) override;
    // Replaces the slot's component. A location outside the nine is logged and ignored.
    void addLayoutComponent(Component& component, ScrollPaneLayoutLocation location);
    Dimension getMinimumSize(Container& container) override;
    Dimension getPreferredSize(Container& container) override;
    void layoutContainer(Container& container) override;
    // Clears the first slot (in location order) that holds the component.
    void removeLayoutComponent(Component& component) override;

    // The slot's component, or null; not retained for the caller.
    Component* getComponent(ScrollPaneLayoutLocation location) const;

private:
    Dimension getSize(Container& container, bool minimum) const;

    LayoutSlots<SCROLL_PANE_LAYOUT_LOCATION__count> m_components;
};

} // namespace ui
