/*
 * Wraps a listener so that it hears changes of one named property only; a null name is stored as
 * an empty string.
 */
#include "ui/core/PropertyChangeListenerProxy.h"

#include "ui/core/PropertyChangeEvent.h"

namespace ui {

PropertyChangeListenerProxy::PropertyChangeListenerProxy(const char* propertyName, PropertyChangeListener* listener)
    : EventListenerProxy<PropertyChangeListener>(listener), m_propertyName(propertyName != nullptr ? propertyName : "")
{
}

PropertyChangeListenerProxy::~PropertyChangeListenerProxy() = default;

const char* PropertyChangeListenerProxy::getPropertyName() const
{
    return m_propertyName.c_str();
}

void PropertyChangeListenerProxy::propertyChange(PropertyChangeEvent& event)
{
    PropertyChangeListener* listener = getListener();
    const char* name = event.getPropertyName();
    // An event with a null name matches no proxy, not even one that was itself made with a null
    // name.
    if (listener != nullptr && name != nullptr && m_propertyName == name) {
        listener->propertyChange(event);
    }
}

} // namespace ui
