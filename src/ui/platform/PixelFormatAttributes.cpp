/*
 * Keeps an own, zero-terminated copy of a list of pixel format codes, in which some codes are
 * followed by a value and others stand alone. Counting, copying and lookup step through the list
 * by hasValue, so that a value is not mistaken for a code or for the end.
 */
#include "ui/platform/PixelFormatAttributes.h"

#include <algorithm>

namespace ui {

namespace {

// Integers before the terminating 0, stepping over values.
unsigned countOf(const int32_t* attributes)
{
    unsigned count = 0;
    if (attributes == nullptr) {
        return 0;
    }
    // A value of 0 does not end the list: for a depth size code, 0, a double buffer code, 0 the
    // steps are 2 and 1, giving 3. A code that takes a value must therefore be followed by one.
    while (attributes[count] != 0) {
        count += PixelFormatAttributes::hasValue(attributes[count]) ? 2 : 1;
    }
    return count;
}

} // namespace

PixelFormatAttributes::PixelFormatAttributes(const int32_t* attributes)
{
    copy(attributes);
}

PixelFormatAttributes::PixelFormatAttributes(const PixelFormatAttributes& other)
{
    copy(other.m_attributes);
}

// The self check is needed because the old array is deleted before the other's is read.
PixelFormatAttributes& PixelFormatAttributes::operator=(const PixelFormatAttributes& other)
{
    if (this != &other) {
        delete[] m_attributes;
        copy(other.m_attributes);
    }
    return *this;
}

PixelFormatAttributes::~PixelFormatAttributes()
{
    delete[] m_attributes;
}

// Decides the step width everywhere in this class; a new code that carries a value must be added
// here, or its value would be read as the next code.
bool PixelFormatAttributes::hasValue(int32_t code)
{
    switch (code) {
    case PIXEL_FORMAT_ALPHA_SIZE:
    case PIXEL_FORMAT_COLOR_SIZE:
    case PIXEL_FORMAT_DEPTH_SIZE:
    case PIXEL_FORMAT_SAMPLE_BUFFERS:
    case PIXEL_FORMAT_SAMPLES:
    case PIXEL_FORMAT_STENCIL_SIZE:
        return true;
    default:
        return false;
    }
}

// Overwrites m_attributes without freeing it, so a caller that already owns an array deletes it
// first. A null list becomes an array holding just the 0.
void PixelFormatAttributes::copy(const int32_t* attributes)
{
    m_count = countOf(attributes);
    m_attributes = new int32_t[m_count + 1];
    if (m_count > 0) {
        std::copy(attributes, attributes + m_count, m_attributes);
    }
    m_attributes[m_count] = 0;
}

// Writes the value after the first match. When a code is not in the list, out stays as the caller
// set it, except for double buffering, which becomes 1 or 0 by its mere presence.
void PixelFormatAttributes::getAttribute(int32_t code, int32_t& out) const
{
    bool found = false;
    for (unsigned i = 0; i < m_count; i += hasValue(m_attributes[i]) ? 2 : 1) {
        if (m_attributes[i] != code) {
            continue;
        }
        if (hasValue(code)) {
            out = m_attributes[i + 1];
            return;
        }
        found = true;
        break;
    }
    if (code == PIXEL_FORMAT_DOUBLE_BUFFER) {
        out = found ? 1 : 0;
    }
}

} // namespace ui
