#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "util/Log.h"
#include "util/RefCount.h"
#include "util/services.h"

namespace util {

// An ordered list of values with checked indices, the list type that scripts see. A vector of
// pointers to reference-counted objects holds a reference on each element, so that what it
// hands out is alive. It holds at most MAX_SIZE elements; what would go beyond is refused and
// logged. Main thread.
template <class T>
class Vector {
public:
    static constexpr uint32_t MAX_SIZE = 1u << 20;

    Vector() = default;
    Vector(const Vector& other) : m_items(other.m_items) { retainAll(); }
    Vector& operator=(const Vector& other)
    {
        if (this != &other) {
            Vector copy(other);
            m_items.swap(copy.m_items);
        }
        return *this;
    }
    ~Vector() { clear(); }

    uint32_t getSize() const { return static_cast<uint32_t>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    // The element at the index; a value-initialised one (null) beyond the end.
    T getValue(uint32_t index) const { return index < m_items.size() ? m_items[index] : T(); }

    // False, logged, when the vector is full.
    bool append(T value) { return insert(getSize(), value); }
    // Before the element at the index; at the end for an index beyond it. False, logged, when full.
    bool insert(uint32_t index, T value)
    {
        if (m_items.size() >= MAX_SIZE) {
            UTIL_LOG(LOG_LEVEL_WARNING) << "Vector: full (" << MAX_SIZE << " elements).";
            return false;
        }
        retainOne(value);
        m_items.insert(m_items.begin() + std::min<size_t>(index, m_items.size()), value);
        return true;
    }
    // The element at the index leaves; nothing beyond the end.
    void remove(uint32_t index)
    {
        if (index >= m_items.size()) {
            return;
        }
        T value = m_items[index];
        m_items.erase(m_items.begin() + index);
        releaseOne(value);
    }
    void clear()
    {
        std::vector<T> items;
        items.swap(m_items);
        for (T value : items) {
            releaseOne(value);
        }
    }
    // New places hold value-initialised elements (null). False, logged, beyond MAX_SIZE.
    bool resize(uint32_t size)
    {
        if (size > MAX_SIZE) {
            UTIL_LOG(LOG_LEVEL_WARNING) << "Vector: " << size << " elements are more than " << MAX_SIZE << ".";
            return false;
        }
        while (m_items.size() > size) {
            remove(getSize() - 1);
        }
        m_items.resize(size, T());
        return true;
    }

    // The first (last) index holding the value; INVALID_INDEX when none does.
    uint32_t indexOf(T value) const
    {
        const auto it = std::find(m_items.begin(), m_items.end(), value);
        return it != m_items.end() ? static_cast<uint32_t>(it - m_items.begin()) : INVALID_INDEX;
    }
    uint32_t lastIndexOf(T value) const
    {
        const auto it = std::find(m_items.rbegin(), m_items.rend(), value);
        return it != m_items.rend() ? static_cast<uint32_t>(m_items.rend() - it - 1) : INVALID_INDEX;
    }
    bool contains(T value) const { return std::find(m_items.begin(), m_items.end(), value) != m_items.end(); }

    const std::vector<T>& items() const { return m_items; }

private:
    static constexpr bool COUNTED =
        std::is_pointer_v<T> && std::is_base_of_v<RefCount, std::remove_cv_t<std::remove_pointer_t<T>>>;

    static void retainOne(T value)
    {
        if constexpr (COUNTED) {
            if (value != nullptr) {
                retain(const_cast<RefCount*>(static_cast<const RefCount*>(value)));
            }
        }
    }
    static void releaseOne(T value)
    {
        if constexpr (COUNTED) {
            if (value != nullptr) {
                release(const_cast<RefCount*>(static_cast<const RefCount*>(value)));
            }
        }
    }
    void retainAll() const
    {
        for (T value : m_items) {
            retainOne(value);
        }
    }

    std::vector<T> m_items;
};

} // namespace util
