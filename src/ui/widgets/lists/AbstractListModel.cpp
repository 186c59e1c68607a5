/*
 * Keeps the data listeners of a list model and tells them about changes. A subclass calls one of
 * the fire methods after changing its items; the method builds an event with the two indices and
 * has the listener collection deliver it. The indices are passed on as given.
 */
#include "ui/widgets/lists/AbstractListModel.h"

#include "ui/core/Event.h"
#include "ui/widgets/lists/ListDataEvent.h"

namespace ui {

AbstractListModel::~AbstractListModel() = default;

void AbstractListModel::addListDataListener(ListDataListener* listener)
{
    m_listeners.addListener(listener);
}

void AbstractListModel::removeListDataListener(ListDataListener* listener)
{
    m_listeners.removeListener(listener);
}

void AbstractListModel::fireContentsChanged(int32_t index0, int32_t index1)
{
    // The event lives on the stack for this call only, so a listener must not keep its address.
    ListDataEvent event(this, LIST_DATA_EVENT_TYPE_CONTENTS_CHANGED, index0, index1);
    m_listeners.deliver([&event](ListDataListener* listener) { listener->contentsChanged(event); });
}

void AbstractListModel::fireIntervalAdded(int32_t index0, int32_t index1)
{
    ListDataEvent event(this, LIST_DATA_EVENT_TYPE_INTERVAL_ADDED, index0, index1);
    m_listeners.deliver([&event](ListDataListener* listener) { listener->intervalAdded(event); });
}

void AbstractListModel::fireIntervalRemoved(int32_t index0, int32_t index1)
{
    ListDataEvent event(this, LIST_DATA_EVENT_TYPE_INTERVAL_REMOVED, index0, index1);
    m_listeners.deliver([&event](ListDataListener* listener) { listener->intervalRemoved(event); });
}

} // namespace ui
