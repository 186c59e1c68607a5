#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class MouseWheelEvent;

// Told of wheel turns. Main thread.
class MouseWheelListener : public EventListener {
public:
    ~MouseWheelListener() override = default;

    virtual void mouseWheelMoved(MouseWheelEvent& event) = 0;
};

} // namespace ui
