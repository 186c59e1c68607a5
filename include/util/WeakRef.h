#pragma once

#include <cstdint>
#include <vector>

#include "util/ReferenceListener.h"

namespace util {

// Root of every weak-referenced object. Keeps a counted registration per reference listener
// and tells each of them when the object is destroyed. Listeners are never retained.
// Copies start with no listeners: registrations belong to one object.
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(const WeakRef&) {}
    WeakRef& operator=(const WeakRef&) { return *this; }
    virtual ~WeakRef();

    // Registers the listener, or counts one more registration of it; null is ignored.
    void addReferenceListener(ReferenceListener* listener);
    // Drops one registration; the entry goes when its count reaches 0. Unknown listeners are ignored.
    void removeReferenceListener(ReferenceListener* listener);
    bool isReferenceListener(ReferenceListener* listener) const;

private:
    std::vector<ReferenceListener*> m_listeners;
    std::vector<int32_t> m_counts;
};

} // namespace util
