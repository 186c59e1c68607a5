/*
 * Holds one selected index and tells listeners when it changes. Setting and clearing share one
 * path, which stores the index before notifying, so listeners already see the new value; setting
 * an equal index notifies nobody.
 */
#include "ui/widgets/panes/SingleSelectionModel.h"

#include "ui/core/ChangeEvent.h"

namespace ui {

SingleSelectionModel::SingleSelectionModel() = default;

SingleSelectionModel::~SingleSelectionModel() = default;

void SingleSelectionModel::addChangeListener(ChangeListener* listener) { m_changeListeners.addListener(listener); }

void SingleSelectionModel::removeChangeListener(ChangeListener* listener)
{
    m_changeListeners.removeListener(listener);
}

void SingleSelectionModel::fireStateChanged()
{
    ChangeEvent event(this);
    m_changeListeners.deliver([&](ChangeListener* listener) { listener->stateChanged(event); });
}

void SingleSelectionModel::setSelectedIndex(int32_t index)
{
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        fireStateChanged();
    }
}

// Here -1 means no selection.
void SingleSelectionModel::clearSelection() { setSelectedIndex(-1); }

} // namespace ui
