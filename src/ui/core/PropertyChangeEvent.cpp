/*
 * Carries a property's name with its old and new values, holding a reference to each value so that
 * both last as long as the event. A separate flag keeps a null name distinct from an empty one.
 */
#include "ui/core/PropertyChangeEvent.h"

#include <utility>

#include "ui/base/Object.h"

namespace ui {

PropertyChangeEvent::PropertyChangeEvent(Object* source, const char* propertyName, Object* oldValue, Object* newValue)
    : Event(source, PROPERTY_CHANGE_EVENT),
      m_propertyName(propertyName != nullptr ? propertyName : ""),
      m_hasPropertyName(propertyName != nullptr),
      m_oldValue(oldValue),
      m_newValue(newValue)
{
}

PropertyChangeEvent::PropertyChangeEvent(const PropertyChangeEvent& other) = default;

PropertyChangeEvent& PropertyChangeEvent::operator=(const PropertyChangeEvent& other)
{
    Event::operator=(other);
    m_propertyName = other.m_propertyName;
    m_hasPropertyName = other.m_hasPropertyName;
    // Both held before either old value goes: the old values may hold the only references to
    // the new ones.
    util::Ref<Object> oldValue = other.m_oldValue;
    util::Ref<Object> newValue = other.m_newValue;
    // The locals keep both values alive across the moves, so assigning an event to itself leaves
    // them in place.
    m_oldValue = std::move(oldValue);
    m_newValue = std::move(newValue);
    return *this;
}

PropertyChangeEvent::~PropertyChangeEvent() = default;

Object* PropertyChangeEvent::getNewValue() const
{
    return m_newValue.get();
}

Object* PropertyChangeEvent::getOldValue() const
{
    return m_oldValue.get();
}

const char* PropertyChangeEvent::getPropertyName() const
{
    // The pointer refers to this event's own string, so it must not be used after the event is
    // assigned to or destroyed.
    return m_hasPropertyName ? m_propertyName.c_str() : nullptr;
}

} // namespace ui
