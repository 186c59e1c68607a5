/*
 * Owns a copy of a C string that may be null, and keeps null distinct from the empty string when
 * comparing. Copying duplicates the characters, so the two objects do not share a buffer.
 */
#include "util/CString.h"

#include <cstdlib>
#include <cstring>

namespace util {

namespace {

char* duplicate(const char* text)
{
    return text != nullptr ? ::strdup(text) : nullptr;
}

} // namespace

CString::CString(const char* text) : m_text(duplicate(text)) {}

CString::CString(const CString& other) : m_text(duplicate(other.m_text.get())) {}

CString& CString::operator=(const CString& other)
{
    if (this != &other) {
        m_text.reset(duplicate(other.m_text.get()));
    }
    return *this;
}

CString::~CString() = default;

bool CString::operator==(const CString& other) const
{
    if (m_text == nullptr || other.m_text == nullptr) {
        // With at least one side null, the pointers match only when both are.
        return m_text == other.m_text;
    }
    return std::strcmp(m_text.get(), other.m_text.get()) == 0;
}

bool CString::operator<(const CString& other) const
{
    // Covers two nulls and an object compared with itself, neither of which may count as less.
    // Past this, null sorts before any text, even "".
    if (m_text == other.m_text) {
        return false;
    }
    if (m_text == nullptr) {
        return true;
    }
    if (other.m_text == nullptr) {
        return false;
    }
    return std::strcmp(m_text.get(), other.m_text.get()) < 0;
}

size_t CString::getLength() const
{
    return m_text != nullptr ? std::strlen(m_text.get()) : 0;
}

} // namespace util
