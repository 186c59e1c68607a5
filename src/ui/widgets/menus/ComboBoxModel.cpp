#include "ui/widgets/menus/ComboBoxModel.h"

#include <algorithm>
#include <limits>

#include "util/Log.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {

namespace {

// The most items a model holds: every index fits the events' signed indices.
constexpr size_t MAX_ITEMS = size_t(std::numeric_limits<int32_t>::max());

} // namespace

ComboBoxModel::ComboBoxModel() = default;

ComboBoxModel::~ComboBoxModel()
{
    // The listeners hear of every removal; the events hold the model meanwhile, so it holds a
    // count of its own that is dropped without deleting again.
    incrRef();
    removeAllElements();
    decrRef();
    // Items that a listener added meanwhile.
    m_items.clear();
}

Object* ComboBoxModel::getElementAt(uint32_t index) const
{
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

std::vector<util::Ref<Object>>::const_iterator ComboBoxModel::find(const Object* item) const
{
    return std::find_if(m_items.begin(), m_items.end(), [item](const util::Ref<Object>& held) { return held.get() == item; });
}

uint32_t ComboBoxModel::getSize() const
{
    return static_cast<uint32_t>(m_items.size());
}

void ComboBoxModel::addElement(Object* item)
{
    insertElementAt(item, getSize());
}

void ComboBoxModel::insertElementAt(Object* item, uint32_t index)
{
    if (index > m_items.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ComboBoxModel: no index " << index << " to insert at (size "
                                          << m_items.size() << ").";
        return;
    }
    if (m_items.size() >= MAX_ITEMS) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ComboBoxModel: full, item not added.";
        return;
    }
    m_items.insert(m_items.begin() + index, util::Ref<Object>(item));
    fireIntervalAdded(static_cast<int32_t>(index), static_cast<int32_t>(index));
}

void ComboBoxModel::removeElementAt(uint32_t index)
{
    if (index >= m_items.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ComboBoxModel: no index " << index << " to remove (size "
                                          << m_items.size() << ").";
        return;
    }
    // The listeners may still look at the item while they hear of its removal.
    const util::Ref<Object> item = std::move(m_items[index]);
    m_items.erase(m_items.begin() + index);
    if (item.get() == m_selectedItem) {
        m_selectedItem = nullptr;
    }
    fireIntervalRemoved(static_cast<int32_t>(index), static_cast<int32_t>(index));
}

void ComboBoxModel::removeElement(Object* item)
{
    const auto found = find(item);
    if (found == m_items.end()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ComboBoxModel: the item to remove is not in the model.";
        return;
    }
    removeElementAt(static_cast<uint32_t>(found - m_items.begin()));
}

void ComboBoxModel::removeAllElements()
{
    // As many removals as there are items now, whatever the listeners add meanwhile.
    for (size_t count = m_items.size(); count > 0 && !m_items.empty(); --count) {
        removeElementAt(static_cast<uint32_t>(m_items.size() - 1));
    }
}

uint32_t ComboBoxModel::getIndexOf(Object* item) const
{
    const auto found = find(item);
    return found == m_items.end() ? 0 : static_cast<uint32_t>(found - m_items.begin());
}

void ComboBoxModel::setSelectedItem(Object* item)
{
    if (item == m_selectedItem) {
        return;
    }
    uint32_t index = 0;
    if (item != nullptr) {
        if (m_items.empty()) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "ComboBoxModel: no item to select in an empty model.";
            return;
        }
        index = getIndexOf(item);
        m_selectedItem = m_items[index].get();
    } else {
        m_selectedItem = nullptr;
    }
    fireContentsChanged(static_cast<int32_t>(index), static_cast<int32_t>(index));
}

} // namespace ui
