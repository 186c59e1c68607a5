#pragma once

#include <cstdint>

#include "ui/core/BorderLayoutLocation.h"
#include "ui/core/LayoutManager.h"
#include "ui/core/LayoutSlots.h"

namespace ui {

// Five slots: north and south take the full width at their preferred heights, west and east
// the remaining height at their preferred widths, and the centre what is left.
class BorderLayout : public LayoutManager {
public:
    BorderLayout();
    ~BorderLayout() override;

    using LayoutManager::addLayoutComponent;
    // The constraints point to a 32-bit location, or are null for the centre. A location
    // outside 0 to 4 logs a warning and leaves the component out of the layout.
    void addLayoutComponent(Component& component, const void* constraints) override;
    void addLayoutComponent(Component& component, BorderLayoutLocation location);
    Dimension getMinimumSize(Container& container) override;
    Dimension getPreferredSize(Container& container) override;
    void layoutContainer(Container& container) override;
    void removeLayoutComponent(Component& component) override;

    // The component in the slot, or null; not retained for the caller.
    Component* getComponent(BorderLayoutLocation location) const;
    int32_t getHorizontalGap() const { return m_horizontalGap; }
    int32_t getVerticalGap() const { return m_verticalGap; }
    void setHorizontalGap(int32_t gap) { m_horizontalGap = gap; }
    void setVerticalGap(int32_t gap) { m_verticalGap = gap; }

private:
    Dimension getSize(Container& container, bool minimum) const;

    LayoutSlots<BORDER_LAYOUT_LOCATION__count> m_components;
    int32_t m_horizontalGap = 6;
    int32_t m_verticalGap = 6;
};

} // namespace ui
