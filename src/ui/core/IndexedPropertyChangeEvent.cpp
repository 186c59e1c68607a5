/*
 * Adds an index to a property change event, stored as given with no range check; the base class
 * receives everything else.
 */
#include "ui/core/IndexedPropertyChangeEvent.h"

namespace ui {

IndexedPropertyChangeEvent::IndexedPropertyChangeEvent(
    Object* source, const char* propertyName, Object* oldValue, Object* newValue, int32_t index)
    : PropertyChangeEvent(source, propertyName, oldValue, newValue), m_index(index)
{
}

IndexedPropertyChangeEvent::~IndexedPropertyChangeEvent() = default;

int32_t IndexedPropertyChangeEvent::getIndex() const
{
    return m_index;
}

} // namespace ui
