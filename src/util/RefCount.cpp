/*
 * Counts the references to an object atomically and deletes it when release drops the last one.
 */
#include "util/RefCount.h"

namespace util {

void RefCount::incrRef(const char*)
{
    m_count.fetch_add(1, std::memory_order_relaxed);
}

// Returns the count after the decrement and leaves deletion to the caller, unlike release.
int32_t RefCount::decrRef(const char*)
{
    return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

int32_t RefCount::getRefCount() const
{
    return m_count.load(std::memory_order_relaxed);
}

void retain(RefCount* object, const char*)
{
    if (object != nullptr) {
        object->m_count.fetch_add(1, std::memory_order_relaxed);
    }
}

void release(RefCount* object, const char*)
{
    // fetch_sub returns the count before the decrement, so 1 marks the last reference. The
    // acquire-release order makes other threads' earlier writes visible before the delete.
    if (object != nullptr && object->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete object;
    }
}

} // namespace util
