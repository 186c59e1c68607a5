/*
 * Carries the time and modifier bits of an input event, plus a consumed flag through which a
 * handler tells the dispatching code that the input was used.
 */
#include "ui/core/InputEvent.h"

#include "ui/core/Component.h"

namespace ui {

InputEvent::InputEvent(Component* source, uint32_t id, double when, uint32_t modifiers)
    : ComponentEvent(source, id), m_when(when), m_modifiers(modifiers)
{
}

InputEvent::~InputEvent() = default;

void InputEvent::consume()
{
    // Nothing here clears the flag again, so consuming is final for the event.
    m_consumed = true;
}

uint32_t InputEvent::getModifiers() const
{
    return m_modifiers;
}

double InputEvent::getWhen() const
{
    return m_when;
}

bool InputEvent::isAltDown() const
{
    return (m_modifiers & EVENT_MODIFIER_ALT) != 0;
}

bool InputEvent::isConsumed() const
{
    return m_consumed;
}

bool InputEvent::isControlDown() const
{
    return (m_modifiers & EVENT_MODIFIER_CONTROL) != 0;
}

bool InputEvent::isShiftDown() const
{
    return (m_modifiers & EVENT_MODIFIER_SHIFT) != 0;
}

} // namespace ui
