#pragma once

#include <atomic>
#include <cstdint>

#include "util/WeakRef.h"

namespace util {

// Intrusive, atomic reference count. The creator holds the first reference.
// A copy is a new object with a count of 1 and no reference listeners.
class RefCount : public WeakRef {
public:
    RefCount() = default;
    RefCount(const RefCount& other) : WeakRef(other) {}
    RefCount& operator=(const RefCount&) { return *this; }
    ~RefCount() override = default;

    // Any thread. The tag (a caller's file name) is ignored.
    void incrRef(const char* tag = nullptr);
    // Any thread. Returns the new count; never deletes.
    int32_t decrRef(const char* tag = nullptr);
    int32_t getRefCount() const;

private:
    friend void retain(RefCount* object, const char* tag);
    friend void release(RefCount* object, const char* tag);

    std::atomic<int32_t> m_count{1};
};

// Any thread. Takes one reference; a null object is ignored.
void retain(RefCount* object, const char* tag = nullptr);
// Any thread. Drops one reference and deletes the object when it was the last; a null object is ignored.
void release(RefCount* object, const char* tag = nullptr);

} // namespace util
