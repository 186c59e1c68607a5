/*
 * Gives objects interface lookup by ID, class comparison by name text, and a shared lifetime: an
 * atomic reference count whose last release deletes the object.
 */
#include "vst3/FObject.h"

namespace Steinberg {

tresult FObject::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queryAs<FUnknown>(this, iid, obj)) {
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 FObject::addRef()
{
    return m_refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 FObject::release()
{
    // Acquire-release ordering makes what other threads wrote before their release visible to the
    // delete. The count stays in a local because the object may be gone by the return.
    const uint32 count = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) {
        delete this;
    }
    return count;
}

bool FObject::isTypeOf(FClassID name, bool) const
{
    return classIDsEqual(name, getFClassID());
}

bool FObject::classIDsEqual(FClassID a, FClassID b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

} // namespace Steinberg
