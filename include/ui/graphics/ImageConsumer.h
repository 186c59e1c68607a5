#pragma once

#include <cstdint>

namespace ui {

class ColorModel;

enum ImageStatus : int32_t {
    IMAGE_STATUS_ABORTED = 0,
    IMAGE_STATUS_DONE = 1,
    IMAGE_STATUS_ERROR = 2,
    IMAGE_STATUS__count = 3,
};

enum ImageHint : int32_t {
    IMAGE_HINT_RANDOM = 0,
    IMAGE_HINT_SCANLINES = 1,
    IMAGE_HINT_SINGLE_PASS = 2,
    IMAGE_HINT_TOPDOWNLEFTRIGHT = 3,
    IMAGE_HINT__count = 4,
};

// Receives an image's pixels from its producer.
class ImageConsumer {
public:
    virtual ~ImageConsumer();

    virtual void imageComplete(ImageStatus status) = 0;
    virtual void setColorModel(ColorModel* model) = 0;
    virtual void setDimensions(int width, int height) = 0;
    virtual void setHints(ImageHint hints) = 0;
    // The block (x, y, width, height) of the image; its first pixel is pixels + offset and one
    // source row is scanSize bytes long. The pointer is valid only during the call.
    virtual void setPixels(int x, int y, int width, int height, ColorModel* model, const unsigned char* pixels,
        unsigned offset, unsigned scanSize) = 0;
};

} // namespace ui
