#include "util/WeakRef.h"

#include <algorithm>

namespace util {

WeakRef::~WeakRef()
{
    // A listener may add or remove registrations (its own or others') during its notice, so the
    // live list is searched afresh for the next listener not yet told. Each listener hears one
    // notice; one that was unregistered before its turn is not called.
    std::vector<ReferenceListener*> notified;
    for (;;) {
        ReferenceListener* next = nullptr;
        for (ReferenceListener* listener : m_listeners) {
            if (std::find(notified.begin(), notified.end(), listener) == notified.end()) {
                next = listener;
                break;
            }
        }
        if (next == nullptr) {
            break;
        }
        notified.push_back(next);
        next->removeReferences(this);
    }
}

void WeakRef::addReferenceListener(ReferenceListener* listener)
{
    // A null entry would end the notices early: the listeners after it would never hear.
    if (listener == nullptr) {
        return;
    }
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end()) {
        ++m_counts[static_cast<size_t>(it - m_listeners.begin())];
        return;
    }
    m_listeners.push_back(listener);
    m_counts.push_back(1);
}

void WeakRef::removeReferenceListener(ReferenceListener* listener)
{
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) {
        return;
    }
    const auto index = static_cast<size_t>(it - m_listeners.begin());
    if (--m_counts[index] <= 0) {
        m_listeners.erase(it);
        m_counts.erase(m_counts.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

bool WeakRef::isReferenceListener(ReferenceListener* listener) const
{
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

} // namespace util
