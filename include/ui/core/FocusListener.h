#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class FocusEvent;

// Told when a component gains or loses the keyboard focus. Main thread.
class FocusListener : public EventListener {
public:
    ~FocusListener() override = default;

    virtual void focusGained(FocusEvent& event) = 0;
    virtual void focusLost(FocusEvent& event) = 0;
};

} // namespace ui
