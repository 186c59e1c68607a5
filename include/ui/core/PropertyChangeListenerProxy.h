#pragma once

#include <string>

#include "ui/core/EventListenerProxy.h"
#include "ui/core/PropertyChangeListener.h"

namespace ui {

// Forwards to its listener only the changes of one property name (byte comparison).
// The listener is held weakly: nothing is forwarded once it has died.
class PropertyChangeListenerProxy : public PropertyChangeListener, public EventListenerProxy<PropertyChangeListener> {
public:
    PropertyChangeListenerProxy(const char* propertyName, PropertyChangeListener* listener);
    ~PropertyChangeListenerProxy() override;

    const char* getPropertyName() const;
    void propertyChange(PropertyChangeEvent& event) override;

private:
    std::string m_propertyName;
};

} // namespace ui
