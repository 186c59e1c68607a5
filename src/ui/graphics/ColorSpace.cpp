/*
 * Holds the group and component count that a colour space is constructed with, and a factory that
 * turns a type code into a new object. The factory can answer null, silently for PYCC and sRGB and
 * with a warning for an unknown type, so its result needs a check before use.
 */
#include "ui/graphics/ColorSpace.h"

#include "ui/graphics/LinearRgbColorSpace.h"
#include "util/Log.h"

namespace ui {

ColorSpace::ColorSpace(ColorSpaceGroup group, int componentCount)
    : m_group(group)
    , m_componentCount(componentCount)
{
}

ColorSpace::~ColorSpace() = default;

ColorSpace* ColorSpace::getInstance(ColorSpaceType type)
{
    switch (type) {
    case COLOR_SPACE_TYPE_CIEXYZ:
    case COLOR_SPACE_TYPE_GRAY:
    case COLOR_SPACE_TYPE_LINEAR_RGB:
        return new LinearRgbColorSpace();
    case COLOR_SPACE_TYPE_PYCC:
    case COLOR_SPACE_TYPE_SRGB:
        return nullptr;
    default:
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ColorSpace::getInstance: unknown colour space type ("
                                          << static_cast<int>(type) << ").";
        return nullptr;
    }
}

int ColorSpace::getComponentCount() const
{
    return m_componentCount;
}

ColorSpaceGroup ColorSpace::getGroup() const
{
    return m_group;
}

} // namespace ui
