#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/PropertyChangeListener.h"
#include "util/ListenerList.h"
#include "util/ReferenceListener.h"

namespace ui {

class Object;
class PropertyChangeEvent;
class PropertyChangeListenerProxy;

// Sends changes of named properties of its source to listeners registered for all properties
// or for one name (through a proxy per listener and name). Neither the source nor the
// listeners are retained: a dead source leaves later events without a source, and a listener
// that dies is dropped with its proxies. Listeners may add, remove or destroy listeners while
// an event is delivered. Owned by its creator; main thread only.
class PropertyChangeSupport : public util::ReferenceListener {
public:
    explicit PropertyChangeSupport(Object* source);
    PropertyChangeSupport(const PropertyChangeSupport&) = delete;
    PropertyChangeSupport& operator=(const PropertyChangeSupport&) = delete;
    ~PropertyChangeSupport() override;

    void addPropertyChangeListener(PropertyChangeListener* listener);
    // A null name registers for all properties.
    void addPropertyChangeListener(const char* propertyName, PropertyChangeListener* listener);
    void removePropertyChangeListener(PropertyChangeListener* listener);
    // A null name removes a registration for all properties; an unknown pair is ignored.
    void removePropertyChangeListener(const char* propertyName, PropertyChangeListener* listener);

    // Fired even when the values are equal or both null.
    void firePropertyChange(const char* propertyName, Object* oldValue, Object* newValue);
    void firePropertyChange(const PropertyChangeEvent& event);
    void fireIndexedPropertyChange(const char* propertyName, int32_t index, Object* oldValue, Object* newValue);

    // Whether a listener for all properties, or one for this name, is registered.
    bool hasListeners(const char* propertyName) const;

    void removeReferences(util::WeakRef* object) override;

private:
    struct Key {
        PropertyChangeListener* listener;
        std::string propertyName;
    };
    struct KeyLess {
        bool operator()(const Key& a, const Key& b) const;
    };
    struct Registration {
        std::unique_ptr<PropertyChangeListenerProxy> proxy;
        int32_t count;
        // The listener's weak-reference part, kept to recognise its death notice.
        util::WeakRef* weak;
    };
    using Registry = std::map<Key, Registration, KeyLess>;

    void deliver(PropertyChangeEvent& event);
    // Takes the proxy out of the list and deletes it, after the delivery when one is running.
    void retire(Registration& registration);

    Object* m_source;
    // The source's weak-reference part, kept to recognise its death notice.
    util::WeakRef* m_sourceWeak;
    util::ListenerList<PropertyChangeListener> m_listeners;
    Registry m_registry;
    int32_t m_deliveryDepth = 0;
    std::vector<std::unique_ptr<PropertyChangeListenerProxy>> m_retired;
};

} // namespace ui
