/*
 * Keeps a counted reference: construction retains, destruction releases, and assignment goes
 * through setPointer.
 */
#include "util/AutoRef.h"

namespace util {

AutoRef::AutoRef(RefCount* object) : m_object(object)
{
    retain(m_object);
}

AutoRef::AutoRef(const AutoRef& other) : m_object(other.m_object)
{
    retain(m_object);
}

AutoRef& AutoRef::operator=(const AutoRef& other)
{
    setPointer(other.m_object);
    return *this;
}

AutoRef::~AutoRef()
{
    release(m_object);
}

void AutoRef::setPointer(RefCount* object)
{
    if (object == m_object) {
        return;
    }
    RefCount* old = m_object;
    m_object = object;
    // The new object is retained before the old is released, as the old one may hold its last
    // reference.
    retain(m_object);
    release(old);
}

} // namespace util
