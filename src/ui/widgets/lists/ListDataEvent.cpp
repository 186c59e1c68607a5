/*
 * Carries two row indices with an event's source and id, stored as given, with no sorting or range
 * check.
 */
#include "ui/widgets/lists/ListDataEvent.h"

namespace ui {

ListDataEvent::ListDataEvent(Object* source, uint32_t id, int32_t index0, int32_t index1)
    : Event(source, id), m_index0(index0), m_index1(index1)
{
}

ListDataEvent::~ListDataEvent() = default;

int32_t ListDataEvent::getIndex0() const
{
    return m_index0;
}

int32_t ListDataEvent::getIndex1() const
{
    return m_index1;
}

} // namespace ui
