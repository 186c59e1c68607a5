#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "util/RefCount.h"

namespace util {

// A typed handle on a reference-counted object (or null) that holds one reference: a copy
// retains, destruction releases. Ref<T>(object) retains the object; Ref<T>::adopt(object) takes
// over a reference that the caller already holds (a creation's or a factory's result).
// Not thread-safe itself, like a plain pointer; the count is.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* object) : m_object(object) { retain(m_object); }
    Ref(const Ref& other) : Ref(other.m_object) {}
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get())
    {
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U>&& other) noexcept : m_object(other.release())
    {
    }
    ~Ref() { util::release(m_object); }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    // Takes over the caller's reference.
    [[nodiscard]] static Ref adopt(T* object)
    {
        Ref ref;
        ref.m_object = object;
        return ref;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Holds the object instead (retained first, so the same object is safe); the handle is
    // cleared before the old object is released.
    void reset(T* object = nullptr)
    {
        retain(object);
        util::release(std::exchange(m_object, object));
    }
    // Hands the reference to the caller; the handle is left null.
    [[nodiscard]] T* release() { return std::exchange(m_object, nullptr); }

private:
    T* m_object = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b)
{
    return a.get() == b.get();
}

} // namespace util
