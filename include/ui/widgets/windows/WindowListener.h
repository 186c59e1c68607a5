#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class WindowEvent;

// Told when a window is opened, closed, (de)activated or (de)iconified, and when the window
// manager asks it to close. Main thread.
class WindowListener : public EventListener {
public:
    ~WindowListener() override = default;

    virtual void windowActivated(WindowEvent& event) = 0;
    virtual void windowClosed(WindowEvent& event) = 0;
    virtual void windowClosing(WindowEvent& event) = 0;
    virtual void windowDeactivated(WindowEvent& event) = 0;
    virtual void windowDeiconified(WindowEvent& event) = 0;
    virtual void windowIconified(WindowEvent& event) = 0;
    virtual void windowOpened(WindowEvent& event) = 0;
};

} // namespace ui
