#pragma once

namespace ui {

class Component;

// Holds the panel's focus owner. Main thread.
//
// Only what the component tree calls is declared here.
class KeyboardFocusManager {
public:
    virtual ~KeyboardFocusManager();

    // Null when nothing has the focus. Valid until the focus changes.
    virtual Component* getFocusOwner() const = 0;
    // Null clears the focus.
    virtual void setFocusOwner(Component* component) = 0;
};

} // namespace ui
