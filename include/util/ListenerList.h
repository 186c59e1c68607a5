#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "util/ReferenceListener.h"
#include "util/WeakRef.h"

namespace util {

// Ordered list of listeners of interface L (derived from WeakRef), held weakly: the list never
// retains a listener, and a listener that dies while registered drops out by itself.
// Registrations are counted, so independent parties may add and remove the same listener.
// Main thread only.
template <class L>
class ListenerList : private ReferenceListener {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    ~ListenerList() override
    {
        while (!m_listeners.empty()) {
            WeakRef* last = m_listeners.back();
            m_listeners.pop_back();
            m_counts.pop_back();
            last->removeReferenceListener(this);
        }
    }

    void addListener(L* listener)
    {
        if (listener == nullptr) {
            return;
        }
        WeakRef* weak = listener;
        const size_t index = find(weak);
        if (index < m_listeners.size()) {
            ++m_counts[index];
            return;
        }
        m_listeners.push_back(weak);
        m_counts.push_back(1);
        weak->addReferenceListener(this);
    }

    void removeListener(L* listener)
    {
        if (listener == nullptr) {
            return;
        }
        WeakRef* weak = listener;
        const size_t index = find(weak);
        if (index >= m_listeners.size() || --m_counts[index] > 0) {
            return;
        }
        erase(index);
        weak->removeReferenceListener(this);
    }

    uint32_t getListenerCount() const { return static_cast<uint32_t>(m_listeners.size()); }

    // The listener at the index, or null when the index is out of range.
    L* getListener(uint32_t index) const
    {
        return index < m_listeners.size() ? static_cast<L*>(m_listeners[index]) : nullptr;
    }

    // Delivery that re-reads the count before every call: listeners may be added or removed
    // while it runs, and one added is called in the same delivery.
    template <class F>
    void deliver(F&& call) const
    {
        for (uint32_t i = 0; i < getListenerCount(); ++i) {
            call(getListener(i));
        }
    }

    // Delivery over the listeners present when it starts: one added meanwhile is called next time.
    template <class F>
    void deliverToCurrent(F&& call) const
    {
        const uint32_t count = getListenerCount();
        for (uint32_t i = 0; i < count && i < getListenerCount(); ++i) {
            call(getListener(i));
        }
    }

private:
    void removeReferences(WeakRef* object) override
    {
        const size_t index = find(object);
        if (index < m_listeners.size()) {
            erase(index);
        }
    }

    size_t find(const WeakRef* weak) const
    {
        return static_cast<size_t>(std::find(m_listeners.begin(), m_listeners.end(), weak) - m_listeners.begin());
    }

    void erase(size_t index)
    {
        m_listeners.erase(m_listeners.begin() + static_cast<std::ptrdiff_t>(index));
        m_counts.erase(m_counts.begin() + static_cast<std::ptrdiff_t>(index));
    }

    std::vector<WeakRef*> m_listeners;
    std::vector<int32_t> m_counts;
};

} // namespace util
