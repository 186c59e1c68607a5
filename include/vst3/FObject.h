#pragma once

// Reference-counted base of the helper classes, with run-time class names.

#include <atomic>

#include "vst3/FUnknown.h"

namespace Steinberg {

using FClassID = FIDString;

// Counts its references atomically (the creator holds the first) and deletes itself on the last
// release. A class that adds interfaces answers them in its own queryInterface, falls back to
// its base's, and forwards addRef/release with REFCOUNT_METHODS.
class FObject : public FUnknown {
public:
    FObject() = default;
    FObject(const FObject&) = delete;
    FObject& operator=(const FObject&) = delete;
    virtual ~FObject() = default;

    // Any thread. Answers FUnknown.
    tresult queryInterface(const TUID iid, void** obj) override;
    // Any thread.
    uint32 addRef() override;
    // Any thread. Deletes the object when the count reaches zero.
    uint32 release() override;
    uint32 getRefCount() const { return m_refCount.load(std::memory_order_relaxed); }

    // Run-time class names: isA answers this class's name, isTypeOf also walks the bases.
    static FClassID getFClassID() { return "FObject"; }
    virtual FClassID isA() const { return getFClassID(); }
    virtual bool isA(FClassID name) const { return isTypeOf(name, false); }
    virtual bool isTypeOf(FClassID name, bool askBaseClass = true) const;
    static bool classIDsEqual(FClassID a, FClassID b);

    FUnknown* unknownCast() { return this; }

private:
    std::atomic<uint32> m_refCount{1};
};

// Answers *obj as interface I when iid is I's id, reached through the base Via (for interfaces
// that a class inherits more than once), with one reference added.
template <class I, class Via = I, class T>
bool queryAs(T* self, const TUID iid, void** obj)
{
    if (!iidEqual(iid, I::iid)) {
        return false;
    }
    self->addRef();
    *obj = static_cast<I*>(static_cast<Via*>(self));
    return true;
}

} // namespace Steinberg

// Run-time class name of a class derived from FObject.
#define OBJ_METHODS(className, baseClass) \
    static ::Steinberg::FClassID getFClassID() { return #className; } \
    ::Steinberg::FClassID isA() const override { return className::getFClassID(); } \
    bool isA(::Steinberg::FClassID name) const override { return isTypeOf(name, false); } \
    bool isTypeOf(::Steinberg::FClassID name, bool askBaseClass = true) const override \
    { \
        return ::Steinberg::FObject::classIDsEqual(name, #className) || \
            (askBaseClass && baseClass::isTypeOf(name, true)); \
    }

// Forwards the counting slots of every interface a class adds to the FObject count.
#define REFCOUNT_METHODS(baseClass) \
    ::Steinberg::uint32 addRef() override { return baseClass::addRef(); } \
    ::Steinberg::uint32 release() override { return baseClass::release(); }
