#pragma once

namespace ui {

class KeyboardFocusManager;

// Routes the panel's input events to components. Main thread.
//
// Only what the component tree calls is declared here.
class EventDispatcher {
public:
    virtual ~EventDispatcher();

    // Owned by the dispatcher and valid while it lives.
    virtual KeyboardFocusManager* getKeyboardFocusManager() const = 0;
};

} // namespace ui
