#pragma once

#include "ui/graphics/Image.h"
#include "ui/graphics/MultiResolutionImage.h"

namespace ui {

// A multi-resolution image whose size and producer are those of its base image.
class AbstractMultiResolutionImage : public Image, public MultiResolutionImage {
public:
    AbstractMultiResolutionImage();
    ~AbstractMultiResolutionImage() override;

    // 0 without a base image.
    int getHeight() const override;
    // Null without a base image.
    ImageProducer* getSource() const override;
    // 0 without a base image.
    int getWidth() const override;

    virtual Image* getBaseImage() const = 0;
};

} // namespace ui
