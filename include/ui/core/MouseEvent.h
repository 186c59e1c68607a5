#pragma once

#include <cstdint>

#include "ui/base/Point.h"
#include "ui/core/InputEvent.h"

namespace ui {

enum MouseButton : int32_t {
    MOUSE_BUTTON_NONE = 0,
    MOUSE_BUTTON1 = 1,
    MOUSE_BUTTON2 = 2,
    MOUSE_BUTTON3 = 3,
    MOUSE_BUTTON__count = 4,
};

// A mouse event; the point is in the coordinates of the component it is delivered to.
class MouseEvent : public InputEvent {
public:
    MouseEvent(Component* source, uint32_t id, double when, uint32_t modifiers, int32_t x, int32_t y,
        uint32_t clickCount, bool popupTrigger);
    ~MouseEvent() override;

    // The lowest button whose bit is in the modifiers, or MOUSE_BUTTON_NONE.
    virtual MouseButton getButton() const;
    virtual uint32_t getClickCount() const;
    virtual const Point& getPoint() const;
    virtual int32_t getX() const;
    virtual int32_t getY() const;
    virtual bool isPopupTrigger() const;
    virtual void translatePoint(int32_t dx, int32_t dy);

private:
    Point m_point;
    uint32_t m_clickCount;
    bool m_popupTrigger;
};

} // namespace ui
