#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class PropertyChangeEvent;

// Told of changes of named properties. Main thread.
class PropertyChangeListener : public EventListener {
public:
    ~PropertyChangeListener() override = default;

    virtual void propertyChange(PropertyChangeEvent& event) = 0;
};

} // namespace ui
