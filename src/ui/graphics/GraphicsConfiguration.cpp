/*
 * Carries a device's bounds and two transforms as plain values; the getters return copies, so a
 * caller that changes a result does not change the configuration it came from.
 */
#include "ui/graphics/GraphicsConfiguration.h"

namespace ui {

GraphicsConfiguration::GraphicsConfiguration(const Rectangle& bounds, const AffineTransform& defaultTransform,
                                             const AffineTransform& normalizingTransform)
    : m_bounds(bounds), m_defaultTransform(defaultTransform), m_normalizingTransform(normalizingTransform)
{
}

Rectangle GraphicsConfiguration::getBounds() const
{
    return m_bounds;
}

AffineTransform GraphicsConfiguration::getDefaultTransform() const
{
    return m_defaultTransform;
}

AffineTransform GraphicsConfiguration::getNormalizingTransform() const
{
    return m_normalizingTransform;
}

} // namespace ui
