#pragma once

#include "util/RefCount.h"

namespace util {

// Holds one reference on a ref-counted object (or null) for its own lifetime.
class AutoRef {
public:
    AutoRef() = default;
    explicit AutoRef(RefCount* object);
    AutoRef(const AutoRef& other);
    AutoRef& operator=(const AutoRef& other);
    ~AutoRef();

    RefCount* getPointer() const { return m_object; }
    // The same pointer changes nothing; otherwise the old one is released and the new one retained.
    void setPointer(RefCount* object);

private:
    RefCount* m_object = nullptr;
};

} // namespace util
