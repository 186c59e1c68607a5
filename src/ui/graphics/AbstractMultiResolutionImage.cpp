/*
 * Answers size and source queries by forwarding them to whichever image getBaseImage returns at
 * that moment, so an object without a base image reads as 0 by 0 with a null source.
 */
#include "ui/graphics/AbstractMultiResolutionImage.h"

namespace ui {

AbstractMultiResolutionImage::AbstractMultiResolutionImage() = default;

AbstractMultiResolutionImage::~AbstractMultiResolutionImage() = default;

int AbstractMultiResolutionImage::getHeight() const
{
    const Image* base = getBaseImage();
    return base != nullptr ? base->getHeight() : 0;
}

ImageProducer* AbstractMultiResolutionImage::getSource() const
{
    const Image* base = getBaseImage();
    return base != nullptr ? base->getSource() : nullptr;
}

int AbstractMultiResolutionImage::getWidth() const
{
    const Image* base = getBaseImage();
    return base != nullptr ? base->getWidth() : 0;
}

} // namespace ui
