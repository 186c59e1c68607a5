#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class ChangeEvent;

// Told of state changes of a model or widget. Main thread.
class ChangeListener : public EventListener {
public:
    ~ChangeListener() override = default;

    virtual void stateChanged(ChangeEvent& event) = 0;
};

} // namespace ui
