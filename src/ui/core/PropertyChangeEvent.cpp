#include "ui/core/PropertyChangeEvent.h"

#include "ui/base/Object.h"

namespace ui {

PropertyChangeEvent::PropertyChangeEvent(Object* source, const char* propertyName, Object* oldValue, Object* newValue)
    : Event(source, PROPERTY_CHANGE_EVENT),
      m_propertyName(propertyName != nullptr ? propertyName : ""),
      m_hasPropertyName(propertyName != nullptr),
      m_oldValue(oldValue),
      m_newValue(newValue)
{
    util::retain(m_oldValue);
    util::retain(m_newValue);
}

PropertyChangeEvent::PropertyChangeEvent(const PropertyChangeEvent& other)
    : Event(other),
      m_propertyName(other.m_propertyName),
      m_hasPropertyName(other.m_hasPropertyName),
      m_oldValue(other.m_oldValue),
      m_newValue(other.m_newValue)
{
    util::retain(m_oldValue);
    util::retain(m_newValue);
}

PropertyChangeEvent& PropertyChangeEvent::operator=(const PropertyChangeEvent& other)
{
    Event::operator=(other);
    m_propertyName = other.m_propertyName;
    m_hasPropertyName = other.m_hasPropertyName;
    // Retain first: the old values may hold the only references to the new ones.
    util::retain(other.m_oldValue);
    util::retain(other.m_newValue);
    util::release(m_oldValue);
    util::release(m_newValue);
    m_oldValue = other.m_oldValue;
    m_newValue = other.m_newValue;
    return *this;
}

PropertyChangeEvent::~PropertyChangeEvent()
{
    util::release(m_oldValue);
    util::release(m_newValue);
}

Object* PropertyChangeEvent::getNewValue() const
{
    return m_newValue;
}

Object* PropertyChangeEvent::getOldValue() const
{
    return m_oldValue;
}

const char* PropertyChangeEvent::getPropertyName() const
{
    return m_hasPropertyName ? m_propertyName.c_str() : nullptr;
}

} // namespace ui
