#pragma once

#include "ui/graphics/Graphics.h"

namespace ui {

// A graphics with an affine user-to-device transform and a device configuration.
class Graphics2d : public Graphics {
public:
    // The device surface and its default (backing-scale) transform.
    virtual GraphicsConfiguration getDeviceConfiguration() const = 0;
    // The uniform scale at which glyphs are rasterised; text drawing undoes it.
    virtual AffineTransform getFontTransform() const = 0;
    // The current user-to-device transform.
    virtual AffineTransform getTransform() const = 0;
    virtual void setTransform(const AffineTransform& transform) = 0;
    // Applies t before the current transform.
    virtual void transform(const AffineTransform& t) = 0;
};

} // namespace ui
