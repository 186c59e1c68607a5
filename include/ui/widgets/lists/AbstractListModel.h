#pragma once

#include <cstdint>

#include "ui/widgets/lists/ListDataListener.h"
#include "ui/widgets/lists/ListModel.h"
#include "util/ListenerList.h"

namespace ui {

// A list model that keeps its list-data listeners and sends them list-data events whose source
// is the model. Main thread.
class AbstractListModel : public ListModel {
public:
    ~AbstractListModel() override;

    void addListDataListener(ListDataListener* listener) override;
    void removeListDataListener(ListDataListener* listener) override;

    void fireContentsChanged(int32_t index0, int32_t index1);
    void fireIntervalAdded(int32_t index0, int32_t index1);
    void fireIntervalRemoved(int32_t index0, int32_t index1);

private:
    util::ListenerList<ListDataListener> m_listeners;
};

} // namespace ui
