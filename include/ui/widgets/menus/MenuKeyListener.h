#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class MenuKeyEvent;

// Told of keys pressed, released and typed in a menu. Main thread.
class MenuKeyListener : public EventListener {
public:
    ~MenuKeyListener() override = default;

    virtual void menuKeyPressed(MenuKeyEvent& event) = 0;
    virtual void menuKeyReleased(MenuKeyEvent& event) = 0;
    virtual void menuKeyTyped(MenuKeyEvent& event) = 0;
};

} // namespace ui
