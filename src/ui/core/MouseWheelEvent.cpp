/*
 * Extends the mouse event with a scroll type, a scroll amount and a wheel rotation, and multiplies
 * the last two into the units to scroll.
 */
#include "ui/core/MouseWheelEvent.h"

#include <algorithm>
#include <limits>

#include "ui/core/Component.h"

namespace ui {

// The base event gets a click count of 1 and no popup trigger, whatever the arguments.
MouseWheelEvent::MouseWheelEvent(Component* source, double when, uint32_t modifiers, int32_t x, int32_t y,
    ScrollType scrollType, int32_t scrollAmount, int32_t wheelRotation)
    : MouseEvent(source, MOUSE_EVENT_TYPE_WHEEL, when, modifiers, x, y, 1, false),
      m_scrollType(scrollType),
      m_scrollAmount(scrollAmount),
      m_wheelRotation(wheelRotation)
{
}

MouseWheelEvent::~MouseWheelEvent() = default;

int32_t MouseWheelEvent::getScrollAmount() const
{
    return m_scrollAmount;
}

ScrollType MouseWheelEvent::getScrollType() const
{
    return m_scrollType;
}

int32_t MouseWheelEvent::getUnitsToScroll() const
{
    // The amounts come from the platform or a script: a product beyond 32 bits saturates.
    const int64_t units = int64_t{m_scrollAmount} * int64_t{m_wheelRotation};
    // Clamped before the narrowing cast, which would otherwise lose the high bits: 2000000000
    // times 3 gives 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(
        units, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t MouseWheelEvent::getWheelRotation() const
{
    return m_wheelRotation;
}

} // namespace ui
