#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class MenuDragMouseEvent;

// Told of mouse drags over menu items. Main thread.
class MenuDragMouseListener : public EventListener {
public:
    ~MenuDragMouseListener() override = default;

    virtual void menuDragMouseDragged(MenuDragMouseEvent& event) = 0;
    virtual void menuDragMouseEntered(MenuDragMouseEvent& event) = 0;
    virtual void menuDragMouseExited(MenuDragMouseEvent& event) = 0;
    virtual void menuDragMouseReleased(MenuDragMouseEvent& event) = 0;
};

} // namespace ui
