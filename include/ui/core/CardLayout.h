#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ui/core/LayoutManager.h"
#include "util/Ref.h"

namespace ui {

// Shows one child at a time, the current card, filling the container; the others are hidden.
// Cards are named when added. The gaps are kept for callers but take no part in the layout.
class CardLayout : public LayoutManager {
public:
    CardLayout();
    ~CardLayout() override;

    using LayoutManager::addLayoutComponent;
    // The constraints are the card name as text; when null, the component's name.
    void addLayoutComponent(Component& component, const void* constraints) override;
    Dimension getMinimumSize(Container& container) override;
    Dimension getPreferredSize(Container& container) override;
    // A current index at or beyond the child count (after removals) moves to the last card.
    void layoutContainer(Container& container) override;
    void removeLayoutComponent(Component& component) override;

    // Each that changes the current index invalidates the container.
    void first(Container& container);
    void last(Container& container);
    void next(Container& container);
    void previous(Container& container);
    // A name not in the map, or a component that is not a child, is ignored.
    void show(Container& container, const char* name);

    int32_t getCurrentIndex() const { return m_currentIndex; }
    int32_t getHorizontalGap() const { return m_horizontalGap; }
    int32_t getVerticalGap() const { return m_verticalGap; }
    void setHorizontalGap(int32_t gap) { m_horizontalGap = gap; }
    void setVerticalGap(int32_t gap) { m_verticalGap = gap; }

private:
    void setCurrentIndex(Container& container, int32_t index);

    std::map<std::string, util::Ref<Component>> m_cards;
    int32_t m_currentIndex = 0;
    int32_t m_horizontalGap = 6;
    int32_t m_verticalGap = 6;
};

} // namespace ui
