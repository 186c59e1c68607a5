#pragma once

#include "ui/base/EventListener.h"
#include "ui/graphics/Image.h"

namespace ui {

// Told of changes to an image's dimensions or pixels within the area (x, y, width, height).
class ImageListener : public EventListener {
public:
    ~ImageListener() override;

    // Answers whether the listener wants further updates.
    virtual bool imageUpdate(Image* image, ImageUpdateType type, int x, int y, int width, int height) = 0;
};

} // namespace ui
