/*
 * Delivers property changes to listeners registered for all properties or for a single name. Both
 * kinds share one list, where a named registration is represented by a proxy that filters on the
 * name; the registry finds that proxy again by listener and name and counts its additions. The
 * object also watches its source and the named listeners, to drop them when they die. Proxies
 * removed while a delivery runs are kept until the outermost delivery ends.
 */
#include "ui/core/PropertyChangeSupport.h"

#include <cstring>
#include <functional>

#include "ui/base/Object.h"
#include "ui/core/IndexedPropertyChangeEvent.h"
#include "ui/core/PropertyChangeEvent.h"
#include "ui/core/PropertyChangeListenerProxy.h"

namespace ui {

bool PropertyChangeSupport::KeyLess::operator()(const Key& a, const Key& b) const
{
    if (a.listener != b.listener) {
        // std::less orders pointers to unrelated objects consistently, which the built-in operator
        // does not promise and the map needs.
        return std::less<PropertyChangeListener*>()(a.listener, b.listener);
    }
    return a.propertyName < b.propertyName;
}

PropertyChangeSupport::PropertyChangeSupport(Object* source) : m_source(source), m_sourceWeak(source)
{
    if (m_sourceWeak != nullptr) {
        m_sourceWeak->addReferenceListener(this);
    }
}

PropertyChangeSupport::~PropertyChangeSupport()
{
    // Stop watching the source and the named listeners, or they would later notify a destroyed
    // object. If the source died first, removeReferences has already cleared this pointer.
    if (m_sourceWeak != nullptr) {
        m_sourceWeak->removeReferenceListener(this);
    }
    for (auto& [key, registration] : m_registry) {
        registration.weak->removeReferenceListener(this);
    }
    // Each proxy takes itself out of the list as it dies.
    m_registry.clear();
    m_retired.clear();
}

void PropertyChangeSupport::addPropertyChangeListener(PropertyChangeListener* listener)
{
    m_listeners.addListener(listener);
}

void PropertyChangeSupport::addPropertyChangeListener(const char* propertyName, PropertyChangeListener* listener)
{
    if (propertyName == nullptr) {
        addPropertyChangeListener(listener);
        return;
    }
    if (listener == nullptr) {
        return;
    }
    // One proxy serves each pair of listener and name: a repeated add only raises the count and
    // passes the same proxy to the list again.
    auto [it, inserted] = m_registry.try_emplace(Key{listener, propertyName});
    Registration& registration = it->second;
    if (inserted) {
        registration.proxy = std::make_unique<PropertyChangeListenerProxy>(propertyName, listener);
        registration.count = 1;
        registration.weak = listener;
        // Told when the listener dies, so that its proxies go with it and a later listener at
        // the same address starts afresh.
        registration.weak->addReferenceListener(this);
    } else {
        ++registration.count;
    }
    m_listeners.addListener(registration.proxy.get());
}

void PropertyChangeSupport::removePropertyChangeListener(PropertyChangeListener* listener)
{
    m_listeners.removeListener(listener);
}

void PropertyChangeSupport::removePropertyChangeListener(const char* propertyName, PropertyChangeListener* listener)
{
    if (propertyName == nullptr) {
        removePropertyChangeListener(listener);
        return;
    }
    auto it = m_registry.find(Key{listener, propertyName});
    if (it == m_registry.end()) {
        return;
    }
    Registration& registration = it->second;
    // Earlier adds remain, so the proxy and the watch on the listener stay. After two adds, the
    // first removal leaves a count of 1 and the second goes on to retire the proxy.
    if (registration.count > 1) {
        --registration.count;
        m_listeners.removeListener(registration.proxy.get());
        return;
    }
    registration.weak->removeReferenceListener(this);
    retire(registration);
    // Erased last, because retire works on the registration stored inside this entry.
    m_registry.erase(it);
}

void PropertyChangeSupport::firePropertyChange(const char* propertyName, Object* oldValue, Object* newValue)
{
    PropertyChangeEvent event(m_source, propertyName, oldValue, newValue);
    deliver(event);
}

void PropertyChangeSupport::firePropertyChange(const PropertyChangeEvent& event)
{
    // Listeners take the event for modification: each delivery gets a copy of its own kind.
    if (const auto* indexed = dynamic_cast<const IndexedPropertyChangeEvent*>(&event)) {
        // Copied as its derived type, since a plain PropertyChangeEvent copy would slice off the
        // index.
        IndexedPropertyChangeEvent copy(*indexed);
        deliver(copy);
        return;
    }
    PropertyChangeEvent copy(event);
    deliver(copy);
}

void PropertyChangeSupport::fireIndexedPropertyChange(
    const char* propertyName, int32_t index, Object* oldValue, Object* newValue)
{
    IndexedPropertyChangeEvent event(m_source, propertyName, oldValue, newValue, index);
    deliver(event);
}

bool PropertyChangeSupport::hasListeners(const char* propertyName) const
{
    for (uint32_t i = 0; i < m_listeners.getListenerCount(); ++i) {
        const auto* proxy = dynamic_cast<const PropertyChangeListenerProxy*>(m_listeners.getListener(i));
        // An entry that is no proxy hears every property, so it counts whatever the name. With a
        // null name the proxies are passed over, just as they ignore nameless events.
        if (proxy == nullptr) {
            return true;
        }
        if (propertyName != nullptr && std::strcmp(proxy->getPropertyName(), propertyName) == 0) {
            return true;
        }
    }
    return false;
}

// Runs when a watched object dies. The object may be the source and a listener at once, or a
// listener under several names, so both checks are made and the whole registry is scanned.
void PropertyChangeSupport::removeReferences(util::WeakRef* object)
{
    if (m_sourceWeak != nullptr && object == m_sourceWeak) {
        m_source = nullptr;
        m_sourceWeak = nullptr;
    }
    for (auto it = m_registry.begin(); it != m_registry.end();) {
        if (it->second.weak == object) {
            retire(it->second);
            it = m_registry.erase(it);
        } else {
            ++it;
        }
    }
}

void PropertyChangeSupport::deliver(PropertyChangeEvent& event)
{
    // A listener may fire another change from inside its callback. Counting the depth makes an
    // inner delivery, ending at depth 1, leave the retired proxies alone while the outer one may
    // still be inside one of them.
    ++m_deliveryDepth;
    m_listeners.deliver([&event](PropertyChangeListener* listener) { listener->propertyChange(event); });
    if (--m_deliveryDepth == 0) {
        m_retired.clear();
    }
}

// Takes the proxy out of the list once for each counted add, then destroys or parks it. The
// registration is left without a proxy, so the caller must erase its entry.
void PropertyChangeSupport::retire(Registration& registration)
{
    PropertyChangeListenerProxy* proxy = registration.proxy.get();
    for (int32_t i = 0; i < registration.count; ++i) {
        m_listeners.removeListener(proxy);
    }
    registration.count = 0;
    if (m_deliveryDepth > 0) {
        // The proxy may be the one forwarding right now.
        m_retired.push_back(std::move(registration.proxy));
    } else {
        registration.proxy.reset();
    }
}

} // namespace ui
