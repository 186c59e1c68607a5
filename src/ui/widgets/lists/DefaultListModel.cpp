/*
 * Stores list items in a vector of counted references and reports insertions and removals to the
 * listeners. The vector is changed before the event is fired, so a listener that asks the model
 * sees the new state. Searches compare pointers, not contents, and a null item is stored like any
 * other. An insertion or removal with a bad index is logged and changes nothing.
 */
#include "ui/widgets/lists/DefaultListModel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "util/Log.h"
#include "util/services.h"

namespace ui {

namespace {

// The most items a model holds: every index stays below the invalid index and fits the events'
// signed indices.
constexpr size_t MAX_ITEMS = size_t(std::numeric_limits<int32_t>::max());

// Matches the held reference to the item.
auto holding(const Object* item)
{
    return [item](const util::Ref<Object>& held) { return held.get() == item; };
}

} // namespace

DefaultListModel::DefaultListModel() = default;

DefaultListModel::~DefaultListModel() = default;

Object* DefaultListModel::getElementAt(uint32_t index) const
{
    // Null can mean an index past the end or a stored null item.
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

uint32_t DefaultListModel::getSize() const
{
    return static_cast<uint32_t>(m_items.size());
}

void DefaultListModel::addElement(Object* item)
{
    insertElementAt(item, getSize());
}

void DefaultListModel::insertElementAt(Object* item, uint32_t index)
{
    // An index equal to the size is valid and appends, which addElement() relies on.
    if (index > m_items.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DefaultListModel: no index " << index << " to insert at (size "
                                          << m_items.size() << ").";
        return;
    }
    if (m_items.size() >= MAX_ITEMS) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DefaultListModel: full, item not added.";
        return;
    }
    m_items.insert(m_items.begin() + index, util::Ref<Object>(item));
    fireIntervalAdded(static_cast<int32_t>(index), static_cast<int32_t>(index));
}

util::Ref<Object> DefaultListModel::removeElementAt(uint32_t index)
{
    if (index >= m_items.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DefaultListModel: no index " << index << " to remove (size "
                                          << m_items.size() << ").";
        return nullptr;
    }
    // Moved out before the erase, so the item stays alive while the listeners run; the caller then
    // receives the reference.
    util::Ref<Object> item = std::move(m_items[index]);
    m_items.erase(m_items.begin() + index);
    fireIntervalRemoved(static_cast<int32_t>(index), static_cast<int32_t>(index));
    return item;
}

bool DefaultListModel::removeElement(Object* item)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), holding(item));
    if (found == m_items.end()) {
        return false;
    }
    // The returned reference is dropped at once, which destroys the item if nobody else holds it.
    removeElementAt(static_cast<uint32_t>(found - m_items.begin()));
    return true;
}

void DefaultListModel::removeAllElements()
{
    // With no items there is no interval to report, and size() - 1 below would wrap.
    if (m_items.empty()) {
        return;
    }
    // Released once the listeners have heard of it.
    std::vector<util::Ref<Object>> removed;
    removed.swap(m_items);
    // The interval is inclusive: three removed items are reported as 0 to 2.
    fireIntervalRemoved(0, static_cast<int32_t>(removed.size() - 1));
}

uint32_t DefaultListModel::indexOf(Object* item) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), holding(item));
    return found == m_items.end() ? util::INVALID_INDEX : static_cast<uint32_t>(found - m_items.begin());
}

uint32_t DefaultListModel::lastIndexOf(Object* item) const
{
    const auto found = std::find_if(m_items.rbegin(), m_items.rend(), holding(item));
    // The distance to the reverse end counts the items up to and including the match: among five
    // items, a match at index 3 has distance 4.
    return found == m_items.rend() ? util::INVALID_INDEX : static_cast<uint32_t>(m_items.rend() - found - 1);
}

bool DefaultListModel::contains(Object* item) const
{
    return std::find_if(m_items.begin(), m_items.end(), holding(item)) != m_items.end();
}

bool DefaultListModel::isEmpty() const
{
    return m_items.empty();
}

} // namespace ui
