#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class ListSelectionEvent;

// Told of changes of a list selection. Main thread.
class ListSelectionListener : public EventListener {
public:
    ~ListSelectionListener() override = default;

    virtual void valueChanged(ListSelectionEvent& event) = 0;
};

} // namespace ui
