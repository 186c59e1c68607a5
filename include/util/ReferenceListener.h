#pragma once

namespace util {

class WeakRef;

// Observer of weak-referenced objects: told once when an object it registered with dies.
class ReferenceListener {
public:
    virtual ~ReferenceListener() = default;

    // Main thread, from the dying object's destructor. Forget every pointer to the object;
    // never call back into it.
    virtual void removeReferences(WeakRef* object) = 0;
};

} // namespace util
