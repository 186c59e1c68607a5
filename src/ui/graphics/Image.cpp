/*
 * Keeps an image's listeners in one list and passes adding, removing, counting and indexed access
 * on to it.
 */
#include "ui/graphics/Image.h"

#include "ui/graphics/ImageListener.h"

namespace ui {

Image::Image() = default;

Image::~Image() = default;

void Image::addImageListener(ImageListener* listener)
{
    m_imageListeners.addListener(listener);
}

ImageListener* Image::getImageListener(unsigned index) const
{
    return m_imageListeners.getListener(index);
}

unsigned Image::getImageListenerCount() const
{
    return m_imageListeners.getListenerCount();
}

bool Image::isImageListener(ImageListener* listener) const
{
    for (uint32_t i = 0; i < m_imageListeners.getListenerCount(); ++i) {
        // Null is answered with false whatever the list holds, and the search ends at the first
        // match.
        if (listener != nullptr && m_imageListeners.getListener(i) == listener) {
            return true;
        }
    }
    return false;
}

void Image::removeImageListener(ImageListener* listener)
{
    m_imageListeners.removeListener(listener);
}

} // namespace ui
