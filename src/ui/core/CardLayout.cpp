/*
 * Shows one child of a container at a time. m_cards maps names to components and is used by show,
 * while m_currentIndex is a position among the container's children and decides what is visible.
 * The navigation methods change just the index and invalidate the container; the visible child
 * changes when layoutContainer next runs, which also gives the current card the whole area inside
 * the insets.
 */
#include "ui/core/CardLayout.h"

#include <algorithm>
#include <utility>

#include "ui/core/Container.h"
#include "util/Log.h"

namespace ui {

CardLayout::CardLayout() = default;

CardLayout::~CardLayout() = default;

void CardLayout::addLayoutComponent(Component& component, const void* constraints)
{
    // The constraints are read as a C string that names the card; without them the component's own
    // name is used.
    const char* name = constraints != nullptr ? static_cast<const char*>(constraints) : component.getName();
    const std::string key = name != nullptr ? name : "";
    auto it = m_cards.find(key);
    if (it != m_cards.end()) {
        if (it->second.get() == &component) {
            return;
        }
        // A name stands for one component, so a second component added under it takes over the
        // entry.
        it->second.reset(&component);
        return;
    }
    m_cards.emplace(key, util::Ref<Component>(&component));
}

void CardLayout::removeLayoutComponent(Component& component)
{
    // The map is keyed by name, so finding a component means walking through it.
    for (auto it = m_cards.begin(); it != m_cards.end(); ++it) {
        if (it->second.get() == &component) {
            // Held until the entry is gone.
            const util::Ref<Component> held = std::move(it->second);
            m_cards.erase(it);
            return;
        }
    }
}

Dimension CardLayout::getMinimumSize(Container& container)
{
    Dimension size;
    for (uint32_t i = 0; i < container.getComponentCount(); ++i) {
        const Dimension d = container.getComponent(i)->getMinimumSize();
        // The largest extent over all the cards, hidden ones included, so switching cards does not
        // change the size asked for.
        size.width = std::max(size.width, d.width);
        size.height = std::max(size.height, d.height);
    }
    const Insets insets = container.getInsets();
    return Dimension(size.width + insets.left + insets.right, size.height + insets.top + insets.bottom);
}

Dimension CardLayout::getPreferredSize(Container& container)
{
    Dimension size;
    for (uint32_t i = 0; i < container.getComponentCount(); ++i) {
        const Dimension d = container.getComponent(i)->getPreferredSize();
        size.width = std::max(size.width, d.width);
        size.height = std::max(size.height, d.height);
    }
    const Insets insets = container.getInsets();
    return Dimension(size.width + insets.left + insets.right, size.height + insets.top + insets.bottom);
}

void CardLayout::layoutContainer(Container& container)
{
    // Made signed to compare with m_currentIndex, which could otherwise turn from negative into a
    // huge unsigned value.
    const int32_t count = static_cast<int32_t>(container.getComponentCount());
    // Leaves the index alone, so a card chosen while the container is empty still applies once
    // children are added.
    if (count == 0) {
        return;
    }
    if (m_currentIndex < 0 || m_currentIndex >= count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "CardLayout::layoutContainer: card " << m_currentIndex << " of "
                                          << count << " is gone; showing the last card.";
        // The children may have become fewer since the index was set: index 4 with 3 children left
        // becomes 2.
        m_currentIndex = count - 1;
    }
    for (int32_t i = 0; i < count; ++i) {
        container.getComponent(static_cast<uint32_t>(i))->setVisible(i == m_currentIndex);
    }
    // setVisible may run listeners that change the children.
    if (m_currentIndex >= static_cast<int32_t>(container.getComponentCount())) {
        return;
    }
    Component* current = container.getComponent(static_cast<uint32_t>(m_currentIndex));
    const Insets insets = container.getInsets();
    current->setLocation(insets.left, insets.top);
    setClampedSize(*current, container.getWidth() - insets.left - insets.right,
        container.getHeight() - insets.top - insets.bottom);
}

void CardLayout::setCurrentIndex(Container& container, int32_t index)
{
    // Choosing the card already shown asks for no new layout.
    if (index != m_currentIndex) {
        m_currentIndex = index;
        container.invalidate();
    }
}

void CardLayout::first(Container& container) { setCurrentIndex(container, 0); }

void CardLayout::last(Container& container)
{
    const int32_t count = static_cast<int32_t>(container.getComponentCount());
    if (count > 0) {
        setCurrentIndex(container, count - 1);
    }
}

void CardLayout::next(Container& container)
{
    const int32_t count = static_cast<int32_t>(container.getComponentCount());
    if (count > 0) {
        // Wraps around: after index 2 of 3 comes (2 + 1) % 3 = 0. The test for a positive count
        // also keeps the division from having a zero divisor.
        setCurrentIndex(container, (m_currentIndex + 1) % count);
    }
}

void CardLayout::previous(Container& container)
{
    const int32_t count = static_cast<int32_t>(container.getComponentCount());
    if (count > 0) {
        // The count is added first because the remainder of a negative number is negative in C++:
        // from index 0 of 3 this gives (3 + 0 - 1) % 3 = 2.
        setCurrentIndex(container, (count + m_currentIndex - 1) % count);
    }
}

void CardLayout::show(Container& container, const char* name)
{
    if (name == nullptr) {
        return;
    }
    const auto it = m_cards.find(name);
    if (it == m_cards.end()) {
        return;
    }
    const uint32_t index = container.getComponentZOrder(it->second.get());
    // An index outside the container's children is ignored, so the current card stays.
    if (index < container.getComponentCount()) {
        setCurrentIndex(container, static_cast<int32_t>(index));
    }
}

} // namespace ui
