#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class MouseEvent;

// Told of pointer moves and drags. Main thread.
class MouseMotionListener : public EventListener {
public:
    ~MouseMotionListener() override = default;

    virtual void mouseDragged(MouseEvent& event) = 0;
    virtual void mouseMoved(MouseEvent& event) = 0;
};

} // namespace ui
