#pragma once

#include <cstdint>

#include "ui/base/Object.h"
#include "ui/core/ChangeListener.h"
#include "util/ListenerList.h"

namespace ui {

// One selected index, or -1 for none, for an owner with items (a popup menu's item, a tabbed
// pane's tab). The model does not know how many items there are: any index is stored as it
// comes. Every change tells the change listeners (the model is the source). Main thread.
class SingleSelectionModel : public Object {
public:
    SingleSelectionModel();
    ~SingleSelectionModel() override;

    void addChangeListener(ChangeListener* listener);
    void removeChangeListener(ChangeListener* listener);

    int32_t getSelectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int32_t index);
    // Selects nothing (-1).
    void clearSelection();
    // Whether the index is 0 or more.
    bool isSelected() const { return m_selectedIndex >= 0; }

private:
    void fireStateChanged();

    util::ListenerList<ChangeListener> m_changeListeners;
    int32_t m_selectedIndex = -1;
};

} // namespace ui
