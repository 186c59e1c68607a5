/*
 * Adds a temporary flag and an opposite component to a component event and hands both back as they
 * were given at construction.
 */
#include "ui/core/FocusEvent.h"

#include "ui/core/Component.h"

namespace ui {

FocusEvent::FocusEvent(Component* source, uint32_t id, bool temporary, Component* opposite)
    : ComponentEvent(source, id), m_opposite(opposite), m_temporary(temporary)
{
}

FocusEvent::~FocusEvent() = default;

Component* FocusEvent::getOppositeComponent() const
{
    return m_opposite;
}

bool FocusEvent::isTemporary() const
{
    return m_temporary;
}

} // namespace ui
