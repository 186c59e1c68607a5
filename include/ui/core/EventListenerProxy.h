#pragma once

#include "util/ReferenceListener.h"
#include "util/WeakRef.h"

namespace ui {

// Wraps a listener of interface L to add something to its registration (a property name).
// Holds the listener weakly: once the listener dies, getListener answers null.
template <class L>
class EventListenerProxy : private util::ReferenceListener {
public:
    explicit EventListenerProxy(L* listener) : m_listener(listener), m_weak(listener)
    {
        if (m_weak != nullptr) {
            m_weak->addReferenceListener(this);
        }
    }

    EventListenerProxy(const EventListenerProxy&) = delete;
    EventListenerProxy& operator=(const EventListenerProxy&) = delete;

    ~EventListenerProxy() override
    {
        if (m_weak != nullptr) {
            m_weak->removeReferenceListener(this);
        }
    }

    // The wrapped listener, or null once it has died.
    L* getListener() const { return m_listener; }

private:
    void removeReferences(util::WeakRef* object) override
    {
        if (object == m_weak) {
            m_listener = nullptr;
            m_weak = nullptr;
        }
    }

    L* m_listener;
    util::WeakRef* m_weak;
};

} // namespace ui
