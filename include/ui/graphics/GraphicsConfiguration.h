#pragma once

#include "ui/base/Rectangle.h"
#include "ui/graphics/AffineTransform.h"

namespace ui {

// The device surface a graphics draws on: its bounds in device pixels (origin at the top-left
// corner), the default transform from panel units to device pixels (the backing scale) and the
// normalizing transform (identity here).
class GraphicsConfiguration {
public:
    // Empty bounds, two identity transforms.
    GraphicsConfiguration() = default;
    GraphicsConfiguration(const Rectangle& bounds, const AffineTransform& defaultTransform,
                          const AffineTransform& normalizingTransform);

    Rectangle getBounds() const;
    AffineTransform getDefaultTransform() const;
    AffineTransform getNormalizingTransform() const;

private:
    Rectangle m_bounds;
    AffineTransform m_defaultTransform;
    AffineTransform m_normalizingTransform;
};

} // namespace ui
