#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class MouseEvent;

// Told of clicks, presses, releases and of the pointer entering or leaving. Main thread.
class MouseListener : public EventListener {
public:
    ~MouseListener() override = default;

    virtual void mouseClicked(MouseEvent& event) = 0;
    virtual void mouseEntered(MouseEvent& event) = 0;
    virtual void mouseExited(MouseEvent& event) = 0;
    virtual void mousePressed(MouseEvent& event) = 0;
    virtual void mouseReleased(MouseEvent& event) = 0;
};

} // namespace ui
