#pragma once

#include <cstdint>

#include "ui/core/MouseEvent.h"

namespace ui {

enum ScrollType : int32_t {
    SCROLL_TYPE_BLOCK = 0,
    SCROLL_TYPE_WHEEL = 1,
    SCROLL_TYPE__count = 2,
};

// A wheel turn: always MOUSE_EVENT_TYPE_WHEEL, click count 1, no popup trigger.
class MouseWheelEvent : public MouseEvent {
public:
    MouseWheelEvent(Component* source, double when, uint32_t modifiers, int32_t x, int32_t y, ScrollType scrollType,
        int32_t scrollAmount, int32_t wheelRotation);
    ~MouseWheelEvent() override;

    virtual int32_t getScrollAmount() const;
    virtual ScrollType getScrollType() const;
    // Scroll amount times wheel rotation, held within the 32-bit range.
    virtual int32_t getUnitsToScroll() const;
    virtual int32_t getWheelRotation() const;

private:
    ScrollType m_scrollType;
    int32_t m_scrollAmount;
    int32_t m_wheelRotation;
};

} // namespace ui
