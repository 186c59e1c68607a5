/*
 * Adds a position, a click count and a popup flag to the input event's source, time and modifiers.
 * The button is not stored but worked out from the modifier bits. The position can be shifted in
 * place, which changes what later readers of the same event see.
 */
#include "ui/core/MouseEvent.h"

#include "ui/core/Component.h"

namespace ui {

MouseEvent::MouseEvent(Component* source, uint32_t id, double when, uint32_t modifiers, int32_t x, int32_t y,
    uint32_t clickCount, bool popupTrigger)
    : InputEvent(source, id, when, modifiers), m_point(x, y), m_clickCount(clickCount), m_popupTrigger(popupTrigger)
{
}

MouseEvent::~MouseEvent() = default;

MouseButton MouseEvent::getButton() const
{
    const uint32_t modifiers = getModifiers();
    // The lowest-numbered button wins: with the bits of buttons 1 and 3 both set, the result is
    // MOUSE_BUTTON1.
    if ((modifiers & EVENT_MODIFIER_BUTTON1) != 0) {
        return MOUSE_BUTTON1;
    }
    if ((modifiers & EVENT_MODIFIER_BUTTON2) != 0) {
        return MOUSE_BUTTON2;
    }
    if ((modifiers & EVENT_MODIFIER_BUTTON3) != 0) {
        return MOUSE_BUTTON3;
    }
    return MOUSE_BUTTON_NONE;
}

uint32_t MouseEvent::getClickCount() const
{
    return m_clickCount;
}

const Point& MouseEvent::getPoint() const
{
    return m_point;
}

int32_t MouseEvent::getX() const
{
    return m_point.getX();
}

int32_t MouseEvent::getY() const
{
    return m_point.getY();
}

bool MouseEvent::isPopupTrigger() const
{
    return m_popupTrigger;
}

void MouseEvent::translatePoint(int32_t dx, int32_t dy)
{
    m_point.translate(dx, dy);
}

} // namespace ui
