#pragma once

#include <cstddef>

#include "util/MallocText.h"

namespace util {

// An owned copy of a NUL-terminated text, possibly null.
class CString {
public:
    CString() = default;
    CString(const char* text);
    CString(const CString& other);
    CString& operator=(const CString& other);
    ~CString();

    // Both null, or both texts equal.
    bool operator==(const CString& other) const;
    // Null orders before every text; texts compare bytewise.
    bool operator<(const CString& other) const;

    const char* getCString() const { return m_text.get(); }
    // In bytes; 0 for null.
    size_t getLength() const;

private:
    MallocText m_text;
};

} // namespace util
