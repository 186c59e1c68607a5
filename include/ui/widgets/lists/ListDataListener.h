#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class ListDataEvent;

// Told of changes of a list model's items. Main thread.
class ListDataListener : public EventListener {
public:
    ~ListDataListener() override = default;

    virtual void contentsChanged(ListDataEvent& event) = 0;
    virtual void intervalAdded(ListDataEvent& event) = 0;
    virtual void intervalRemoved(ListDataEvent& event) = 0;
};

} // namespace ui
