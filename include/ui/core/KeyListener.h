#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class KeyEvent;

// Told of key presses, releases and typed characters; listeners may consume the event. Main thread.
class KeyListener : public EventListener {
public:
    ~KeyListener() override = default;

    virtual void keyPressed(KeyEvent& event) = 0;
    virtual void keyReleased(KeyEvent& event) = 0;
    virtual void keyTyped(KeyEvent& event) = 0;
};

} // namespace ui
